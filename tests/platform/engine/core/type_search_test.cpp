// Type searches (GetComponent, GetComponentsInChildren, FindObjectsOfType)
// remember per component type what they learnt; their answers must stay
// exactly those of dynamic_cast, pointer adjustments included.
#include <gtest/gtest.h>

#include "support/test_world.h"

using namespace bb;

namespace {

struct Hittable {  // an interface beside Component
  virtual ~Hittable() = default;
  int hits = 0;
};
struct Padding {
  virtual ~Padding() = default;
  double pad[3] = {};
};

struct Walker : Component {};
struct Runner : Walker {};
struct Target : Component, Hittable {};
struct PaddedRunner : Padding, Runner {};  // its Component part does not sit at its start
struct Shared : virtual Component {};      // reached from Component only by dynamic_cast
struct HittableRunner : Runner, Hittable {};

template <class T>
T* FirstByCast(GameObject* go) {
  for (auto& c : go->components())
    if (!c->IsDestroyPending())
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

// Every query type against every object, and the world-wide search in creation order.
template <class T>
void ExpectSameAsCast(const std::vector<GameObject*>& objects, const char* what) {
  SCOPED_TRACE(what);
  std::vector<T*> all;
  for (GameObject* go : objects) {
    EXPECT_EQ(go->GetComponent<T>(), FirstByCast<T>(go)) << go->name;
    for (auto& c : go->components())
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyPending() && c.get() != go->transform())
        all.push_back(t);
  }
  EXPECT_EQ(FindObjectsOfType<T>(true), all);
}

void ExpectAll(const std::vector<GameObject*>& objects) {
  ExpectSameAsCast<Walker>(objects, "Walker");
  ExpectSameAsCast<Runner>(objects, "Runner");
  ExpectSameAsCast<Target>(objects, "Target");
  ExpectSameAsCast<Hittable>(objects, "Hittable");
  ExpectSameAsCast<PaddedRunner>(objects, "PaddedRunner");
  ExpectSameAsCast<Shared>(objects, "Shared");
  ExpectSameAsCast<Padding>(objects, "Padding");
  ExpectSameAsCast<HittableRunner>(objects, "HittableRunner");
  ExpectSameAsCast<Component>(objects, "Component");
}

}  // namespace

TEST(TypeSearch, AnswersMatchDynamicCastAcrossBasesInterfacesAndOffsets) {
  TestWorld tw;
  std::vector<GameObject*> objects;
  auto make = [&](const char* name) {
    objects.push_back(tw.Make(name));
    return objects.back();
  };
  make("walker")->AddComponent<Walker>();
  make("runner")->AddComponent<Runner>();
  ExpectAll(objects);  // the tables first learn from two kinds only

  GameObject* mixed = make("mixed");
  mixed->AddComponent<Target>();
  mixed->AddComponent<PaddedRunner>();
  mixed->AddComponent<Shared>();
  make("hittableRunner")->AddComponent<HittableRunner>();
  make("padded")->AddComponent<PaddedRunner>();
  make("plain");
  ExpectAll(objects);  // kinds met after the tables were made

  // The adjusted pointers are usable as what they claim to be.
  mixed->GetComponent<Hittable>()->hits = 3;
  EXPECT_EQ(dynamic_cast<Target*>(mixed->GetComponent<Hittable>())->hits, 3);
  EXPECT_EQ(mixed->GetComponent<Runner>(), static_cast<Runner*>(mixed->GetComponent<PaddedRunner>()));

  // A destroy in progress hides the component from every search.
  Destroy(mixed->GetComponent<Target>());
  ExpectAll(objects);
  tw.StepFrames(1);
  ExpectAll(objects);
}

TEST(TypeSearch, InChildrenKeepsOrderAndActivity) {
  TestWorld tw;
  GameObject* root = tw.Make("root");
  root->AddComponent<Target>();
  GameObject* a = tw.Make("a", root->transform());
  auto* aRunner = a->AddComponent<PaddedRunner>();
  GameObject* b = tw.Make("b", root->transform());
  auto* bWalker = b->AddComponent<Walker>();
  GameObject* deep = tw.Make("deep", a->transform());
  auto* deepRunner = deep->AddComponent<HittableRunner>();
  EXPECT_EQ(root->GetComponentsInChildren<Walker>(), (std::vector<Walker*>{aRunner, deepRunner, bWalker}));
  EXPECT_EQ(root->GetComponentInChildren<Runner>(), aRunner);
  a->SetActive(false);
  EXPECT_EQ(root->GetComponentsInChildren<Walker>(), (std::vector<Walker*>{bWalker}));
  EXPECT_EQ(root->GetComponentsInChildren<Walker>(true), (std::vector<Walker*>{aRunner, deepRunner, bWalker}));
  EXPECT_EQ(root->GetComponentInChildren<Walker>(), bWalker);
  EXPECT_EQ(root->GetComponentInChildren<Runner>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Runner>(true), aRunner);
  EXPECT_EQ(root->GetComponentInChildren<Hittable>(),
            static_cast<Hittable*>(root->GetComponent<Target>()));  // itself first
  EXPECT_EQ(FindObjectOfType<Runner>(), nullptr);                   // both runners are inactive
  EXPECT_EQ(FindObjectsOfType<Hittable>().size(), 1u);
  EXPECT_EQ(FindObjectsOfType<Hittable>(true).size(), 2u);
}
