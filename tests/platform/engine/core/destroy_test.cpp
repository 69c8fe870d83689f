// Destroy bookkeeping: the world's lists stay right however objects and
// components come and go, and nothing destroyed is touched once its frame ended.
#include <gtest/gtest.h>

#include "support/test_world.h"

using namespace bb;

namespace {

struct Counter : Component {
  int updates = 0;
  int starts = 0;
  void Start() override { ++starts; }
  void Update() override { ++updates; }
};

struct Plain : Component {};

// Enables a fresh copy in its Update and destroys it again before the frame ends.
struct SpawnAndKill : Component {
  std::vector<Ref<Counter>> made;
  void Update() override {
    GameObject* go = GameObject::Create("short");
    made.emplace_back(go->AddComponent<Counter>());
    Destroy(go);
  }
};

}  // namespace

// Random creates, children, component adds and destroys (immediate, deferred,
// whole objects or single components), checked after each frame against the
// handles: the live components, in creation order, are exactly the ones found
// and the ones updated.
TEST(DestroyBookkeeping, ListsMatchTheLiveObjectsThroughRandomChurn) {
  TestWorld tw;
  std::vector<Ref<GameObject>> objects;
  std::vector<Ref<Counter>> counters;  // creation order
  std::vector<int> seen;
  for (int frame = 0; frame < 200; ++frame) {
    for (int op = 0; op < 6; ++op) {
      int kind = Random::RangeInt(0, 6);
      std::vector<GameObject*> alive;
      for (auto& o : objects)
        if (o && !o->IsDestroyPending()) alive.push_back(o.get());
      GameObject* some = alive.empty() ? nullptr : alive[Random::RangeIntExclusive(0, static_cast<int>(alive.size()))];
      if (kind <= 2 || !some) {
        Transform* parent = (kind == 1 && some) ? some->transform() : nullptr;
        GameObject* go = tw.Make("o", parent);
        objects.emplace_back(go);
        counters.emplace_back(go->AddComponent<Counter>());
        if (kind == 2) go->AddComponent<Plain>();
      } else if (kind == 3) {
        counters.emplace_back(some->AddComponent<Counter>());
      } else if (kind == 4) {
        DestroyImmediate(some);
      } else if (kind == 5) {
        Destroy(some);
      } else if (auto* c = some->GetComponent<Counter>()) {
        DestroyImmediate(c);
      }
    }
    seen.clear();
    for (auto& c : counters) seen.push_back(c ? c->updates : -1);
    tw.StepFrames(1);

    std::vector<Counter*> expected;
    for (size_t i = 0; i < counters.size(); ++i) {
      if (!counters[i]) continue;
      expected.push_back(counters[i].get());
      ASSERT_EQ(counters[i]->starts, 1) << "frame " << frame;
      ASSERT_EQ(counters[i]->updates, seen[i] + 1) << "frame " << frame;
    }
    ASSERT_EQ(FindObjectsOfType<Counter>(true), expected) << "frame " << frame;
    size_t liveObjects = 0;
    for (auto& o : objects) liveObjects += o ? 1 : 0;
    ASSERT_EQ(tw.world().objectCount(), liveObjects) << "frame " << frame;
  }
}

// The memory of a destroyed object is reused by later ones; a timed destroy
// still waiting for it must not take the newcomer with it.
TEST(DestroyBookkeeping, ATimedDestroyOfAnObjectAlreadyGoneSparesLaterObjects) {
  TestWorld tw;
  for (int round = 0; round < 8; ++round) {
    GameObject* doomed = tw.Make("doomed");
    GameObject* child = tw.Make("child", doomed->transform());
    Destroy(child, 0.5f);
    Destroy(doomed, 0.5f);
    if (round % 2)
      DestroyImmediate(doomed);
    else
      Destroy(doomed);
    tw.StepFrames(1);  // the memory is released at the end of this frame
    std::vector<Ref<GameObject>> later;
    for (int i = 0; i < 32; ++i) {
      GameObject* p = tw.Make("later");
      later.emplace_back(p);
      later.emplace_back(tw.Make("laterChild", p->transform()));
    }
    tw.StepSeconds(1);
    for (auto& r : later) ASSERT_TRUE(r) << "round " << round;
    for (auto& r : later) DestroyImmediate(r.get());
  }
}

// A component enabled and destroyed in the same frame never starts; the frame
// after its memory is gone, the start queue must not touch it.
TEST(DestroyBookkeeping, AComponentDestroyedBeforeItsStartNeverStarts) {
  TestWorld tw;
  auto* spawner = tw.Make("spawner")->AddComponent<SpawnAndKill>();
  tw.StepFrames(10);
  ASSERT_GE(spawner->made.size(), 9u);
  for (auto& r : spawner->made) EXPECT_FALSE(r);
  // A survivor made among them starts exactly once.
  auto* keeper = tw.Make("keeper")->AddComponent<Counter>();
  tw.StepFrames(3);
  EXPECT_EQ(keeper->starts, 1);
  EXPECT_EQ(keeper->updates, 3);
}
