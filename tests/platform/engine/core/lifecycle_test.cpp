/*
 * Builds small object trees and scenes in a test world, steps frames and compares the exact
 * sequence of life-cycle callbacks. Probe components append "id.Callback" to one shared list, and
 * Take hands that list over and empties it, so a comparison covers only what happened since the
 * previous Take. The list and the single-instance pointer are globals that outlast a test, so the
 * test class resets both before each one. Most expectations are about order: Awake before OnEnable
 * across a whole build, Start before Update, and destruction or scene switches only once the
 * frame's updates are done.
 */
#include <gtest/gtest.h>

#include <optional>

#include "support/test_world.h"

using namespace bb;

namespace {
std::vector<std::string> gEvents;

struct Probe : Component {
  std::string id;
  explicit Probe(std::string i) : id(std::move(i)) {}
  void Awake() override { gEvents.push_back(id + ".Awake"); }
  void OnEnable() override { gEvents.push_back(id + ".OnEnable"); }
  void Start() override { gEvents.push_back(id + ".Start"); }
  void Update() override { gEvents.push_back(id + ".Update"); }
  void OnDisable() override { gEvents.push_back(id + ".OnDisable"); }
  void OnDestroy() override { gEvents.push_back(id + ".OnDestroy"); }
};

// Registers itself in Awake; a second copy destroys its own object.
struct Single : Component {
  static inline Single* instance = nullptr;
  void Awake() override {
    gEvents.push_back("Single.Awake");
    if (instance && instance != this) {
      // Returning here leaves the pointer on the first copy. The object's other components must
      // not wake either, which the scene test checks with a probe added after this one.
      Destroy(gameObject());
      return;
    }
    instance = this;
    DontDestroyOnLoad(gameObject());
  }
  void OnDestroy() override {
    // A rejected copy is destroyed too, so the pointer is cleared only by the instance that holds
    // it; otherwise the duplicate's end would unregister the survivor.
    if (instance == this) instance = nullptr;
  }
};

// Reads the single instance while enabling: it must already be registered.
struct Reader : Component {
  bool sawInstance = false;
  void OnEnable() override { sawInstance = Single::instance != nullptr; }
};

// Also called with its result ignored, to discard the events of the setup steps before the part
// under test.
std::vector<std::string> Take() {
  auto e = gEvents;
  gEvents.clear();
  return e;
}

class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override {
    gEvents.clear();
    Single::instance = nullptr;
  }
  TestWorld tw;
};
}  // namespace

TEST_F(Lifecycle, BuildWakesAllBeforeAnyEnableThenStartsBeforeUpdate) {
  {
    // Wake-ups are held back until this scope closes. They then run in two passes, every Awake
    // before the first OnEnable, so an OnEnable can rely on what other objects set up in Awake.
    BuildScope scope;
    auto* a = GameObject::Create("a");
    a->AddComponent<Probe>("a");
    auto* b = GameObject::Create("b", a->transform());
    b->AddComponent<Probe>("b");
    EXPECT_TRUE(Take().empty()) << "nothing wakes inside a build";
  }
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Awake", "b.Awake", "a.OnEnable", "b.OnEnable"}));
  tw.StepFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));
}

TEST_F(Lifecycle, InactiveObjectWakesOnFirstActivationOnly) {
  GameObject* go;
  {
    BuildScope scope;
    go = GameObject::Create("x");
    go->AddComponent<Probe>("x");
    // Switched off before the build ends, so closing the scope wakes nothing and the frames that
    // follow stay silent.
    go->SetActive(false);
  }
  tw.StepFrames(2);
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"x.Awake", "x.OnEnable"}));
  // No frame has run since the first activation, so Start is still owed. The off-and-on cycle must
  // neither repeat Awake nor lose that Start, which arrives in the next frame.
  go->SetActive(false);
  go->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"x.OnDisable", "x.OnEnable"}));
  tw.StepFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"x.Start", "x.Update"}));
}

TEST_F(Lifecycle, ComponentAddedWhileInactiveWakesAtTheNextActivation) {
  auto* go = tw.Make("gun");
  go->SetActive(false);
  go->AddComponent<Probe>("late");
  EXPECT_TRUE(Take().empty());
  go->SetActive(true);
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
  go->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.OnDisable"}));
}

// An object that has woken completely remembers it, so waking again skips the
// walk; a component attached while it is off must still wake with it.
TEST_F(Lifecycle, ComponentAddedWhileInactiveWakesAfterEveryEarlierKindOfWakeUp) {
  struct Case {
    const char* how;
    bool built;       // woke at the end of a build rather than on creation
    bool viaParent;   // switched off and on through its parent
    int extraCycles;  // off and on again before the component is added
  };
  const Case cases[] = {
      {"created awake", false, false, 0},
      {"woken by a build", true, false, 0},
      {"woken by a build, cycled", true, false, 2},
      {"woken again by an activation", false, false, 1},
      {"below a parent switched off", true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameObject* root = nullptr;
    GameObject* go = nullptr;
    {
      // The optional makes the build scope conditional: when filled, it ends at the closing brace
      // and wakes the objects there; when empty, they wake as they are created.
      std::optional<BuildScope> scope;
      if (c.built) scope.emplace();
      root = GameObject::Create("root");
      go = c.viaParent ? GameObject::Create("go", root->transform()) : root;
      go->AddComponent<Probe>("a");
    }
    // The object whose flag is toggled. With a parent in play, go keeps its own flag on and is
    // inactive only through root.
    GameObject* sw = c.viaParent ? root : go;
    for (int i = 0; i < c.extraCycles; ++i) {
      sw->SetActive(false);
      sw->SetActive(true);
    }
    sw->SetActive(false);
    // Drops everything so far, including a.OnDisable from the line above and the teardown events
    // of the previous case.
    Take();
    go->AddComponent<Probe>("late");
    EXPECT_TRUE(Take().empty());
    sw->SetActive(true);
    // The probe "a" woke earlier and is only enabled again, while "late" gets its Awake first,
    // ahead of both OnEnable calls, although it was added second.
    EXPECT_EQ(Take(), (std::vector<std::string>{"late.Awake", "a.OnEnable", "late.OnEnable"}));
    DestroyImmediate(root);
  }
}

TEST_F(Lifecycle, DeactivatingParentDisablesSubtreeButKeepsOwnFlags) {
  auto* p = tw.Make("p");
  auto* c = tw.Make("c", p->transform());
  c->AddComponent<Probe>("c");
  Take();
  p->SetActive(false);
  EXPECT_TRUE(c->activeSelf());
  EXPECT_FALSE(c->activeInHierarchy());
  EXPECT_EQ(Take(), (std::vector<std::string>{"c.OnDisable"}));
  // The child has not had a frame yet, so its Start is still pending and must stay so while the
  // parent is off.
  tw.StepFrames(1);
  EXPECT_TRUE(Take().empty()) << "no Start or Update while inactive";
}

TEST_F(Lifecycle, DisabledComponentGetsNoUpdateButItsObjectStaysActive) {
  auto* go = tw.Make("go");
  auto* p = go->AddComponent<Probe>("p");
  // Uses up Start, so that the later comparison could only show an unwanted Update.
  tw.StepFrames(1);
  Take();
  p->SetEnabled(false);
  tw.StepFrames(1);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.OnDisable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  auto* go = tw.Make("go");
  go->AddComponent<Probe>("p");
  Ref<GameObject> ref(go);
  tw.StepFrames(1);
  Take();
  Destroy(go);
  EXPECT_TRUE(ref) << "still there until the frame ends";
  // The object still gets its Update in the frame that removes it; OnDisable and OnDestroy follow.
  tw.StepFrames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Take(), (std::vector<std::string>{"p.Update", "p.OnDisable", "p.OnDestroy"}));
}

TEST_F(Lifecycle, DestroyAfterDelayWaitsInGameTime) {
  auto* go = tw.Make("go");
  Ref<GameObject> ref(go);
  Destroy(go, 0.5f);
  // At time scale 0 the two seconds stepped here add nothing to the 0.5 second delay. Afterwards
  // 0.6 seconds of game time is enough to pass it.
  Time::timeScale = 0;
  tw.StepSeconds(2);
  EXPECT_TRUE(ref);
  Time::timeScale = 1;
  tw.StepSeconds(0.6f);
  EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, HandleToComponentTurnsFalseWithItsObject) {
  auto* go = tw.Make("go");
  Ref<Probe> p(go->AddComponent<Probe>("p"));
  Ref<Transform> t(go->transform());
  DestroyImmediate(go);
  EXPECT_FALSE(p);
  EXPECT_FALSE(t);
}

TEST_F(Lifecycle, SecondSingleInstanceDestroyedInAwakeWakesNothingElse) {
  SceneManager::Register("lifecycle.A", [] {
    auto* s = GameObject::Create("services");
    s->AddComponent<Single>();
    s->AddComponent<Probe>("svc");
    GameObject::Create("reader")->AddComponent<Reader>();
  });
  ASSERT_TRUE(tw.LoadScene("lifecycle.A"));
  auto* reader = FindObjectOfType<Reader>();
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(reader->sawInstance);
  Single* first = Single::instance;
  Take();
  // The same builder runs again while the first services object survives. The new Single finds the
  // pointer taken and destroys its object, so its own Awake is the sole event and "svc" is not
  // woken a second time.
  ASSERT_TRUE(tw.LoadScene("lifecycle.A"));
  // The surviving copy keeps running; the new copy is gone with no wake-up of its probe.
  EXPECT_EQ(Single::instance, first);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Single.Awake"}));
  tw.StepFrames(1);
  EXPECT_EQ(FindObjectsOfType<Single>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Probe>().size(), 1u);
}

TEST_F(Lifecycle, SceneSwitchDestroysAllButSurvivors) {
  SceneManager::Register("lifecycle.B", [] { GameObject::Create("b")->AddComponent<Probe>("b"); });
  SceneManager::Register("lifecycle.C", [] { GameObject::Create("c")->AddComponent<Probe>("c"); });
  ASSERT_TRUE(tw.LoadScene("lifecycle.B"));
  auto* keep = tw.Make("keep");
  keep->AddComponent<Probe>("keep");
  DontDestroyOnLoad(keep);
  Take();
  SceneManager::LoadScene("lifecycle.C");
  EXPECT_EQ(SceneManager::ActiveSceneName(), "lifecycle.B") << "switch waits for the frame's end";
  tw.StepFrames(1);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "lifecycle.C");
  auto e = Take();
  // The old scene gets one full frame before it is torn down. The new scene wakes after that, too
  // late for a Start in this frame, and "keep" is neither disabled nor destroyed.
  std::vector<std::string> expected{"b.Start",     "keep.Start",  "b.Update", "keep.Update",
                                    "b.OnDisable", "b.OnDestroy", "c.Awake",  "c.OnEnable"};
  EXPECT_EQ(e, expected);
  EXPECT_NE(GameObject::Find("keep"), nullptr);
  EXPECT_EQ(GameObject::Find("b"), nullptr);
}

TEST_F(Lifecycle, UnknownSceneLogsAndKeepsRunning) {
  SceneManager::LoadScene("NoSuchScene");
  tw.StepFrames(1);
  EXPECT_TRUE(tw.Logged("Scene 'NoSuchScene' couldn't be loaded: no such scene"));
}

TEST_F(Lifecycle, AsyncLoadHeldBackUntilAllowed) {
  SceneManager::Register("lifecycle.D", [] { GameObject::Create("d"); });
  auto op = SceneManager::LoadSceneAsync("lifecycle.D");
  op->allowSceneActivation = false;
  tw.StepSeconds(3);
  EXPECT_FALSE(op->isDone);
  // While activation is held back, progress stops at 0.9 and the builder has not run, however long
  // the wait. One frame after permission it is complete.
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_EQ(GameObject::Find("d"), nullptr);
  op->allowSceneActivation = true;
  tw.StepFrames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_NE(GameObject::Find("d"), nullptr);
}

TEST_F(Lifecycle, ComponentAddedAtRunTimeWakesAtOnce) {
  auto* go = tw.Make("go");
  go->AddComponent<Probe>("late");
  EXPECT_EQ(Take(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
}

TEST_F(Lifecycle, TemplateCopyIsPlacedBeforeItWakes) {
  struct PoseProbe : Component {
    Vector3 seen;
    // Records the position at wake-up, so a copy that was woken first and moved afterwards would
    // show the origin instead of {1, 2, 3}.
    void Awake() override { seen = transform()->position(); }
  };
  const Template* t = Templates::Register("lifecycle.crate", [](GameObject& root) {
    root.AddComponent<PoseProbe>();
    GameObject::Create("lid", root.transform());
  });
  auto* go = Instantiate(t, {1, 2, 3}, Quaternion::identity());
  EXPECT_EQ(go->name, "lifecycle.crate(Clone)");
  EXPECT_EQ(go->GetComponent<PoseProbe>()->seen, (Vector3{1, 2, 3}));
  EXPECT_NE(go->transform()->Find("lid"), nullptr);
}
