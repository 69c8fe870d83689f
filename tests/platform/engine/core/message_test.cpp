/*
 * Checks how messages, events and searches reach their targets, and above all what being disabled
 * or inactive changes. Receivers write each message down as text, so that name and argument can be
 * compared together.
 */
#include <gtest/gtest.h>

#include "support/test_world.h"

using namespace bb;

namespace {
struct Receiver : Component {
  std::vector<std::string> got;
  void OnMessage(std::string_view m, const MessageArg& a) override {
    std::string s(m);
    // The argument accessors give null for another kind of argument, so at most the matching
    // suffix is added: an int 25 yields "Damage:25".
    if (auto* i = ArgInt(a)) s += ":" + std::to_string(*i);
    if (auto* t = ArgTransform(a)) s += ":" + t->gameObject()->name;
    got.push_back(s);
  }
};
}  // namespace

TEST(Messages, ReachDisabledComponentsButNotInactiveObjects) {
  TestWorld tw;
  auto* go = tw.Make("target");
  auto* a = go->AddComponent<Receiver>();
  auto* b = go->AddComponent<Receiver>();
  b->SetEnabled(false);
  go->SendMessage("Damage", 25);
  go->SendMessage("SetSource", Ref<Transform>(tw.Make("gun")->transform()));
  EXPECT_EQ(a->got, (std::vector<std::string>{"Damage:25", "SetSource:gun"}));
  EXPECT_EQ(b->got, a->got);
  // Unlike a disabled component, an inactive object gets nothing, so the count stays at 2.
  go->SetActive(false);
  go->SendMessage("Damage", 1);
  EXPECT_EQ(a->got.size(), 2u);
}

TEST(Messages, NoReceiverIsFine) {
  TestWorld tw;
  auto* go = tw.Make("plain");
  go->SendMessage("Nobody");
  SUCCEED();
}

TEST(Events, RemoveDuringRaiseIsSafeAndAddWaitsForNextRaise) {
  Event<int> e;
  std::vector<int> seen;
  // Captured by reference, because the first handler is added before this token is known; it reads
  // the value when raised.
  EventToken second = 0;
  e.Add([&](int v) {
    seen.push_back(v);
    e.Remove(second);
    e.Add([&](int w) { seen.push_back(w * 100); });
  });
  second = e.Add([&](int v) { seen.push_back(-v); });
  // The first handler removes the second before its turn, so -1 is missing, and the handler it
  // adds stays silent until the next raise. There it turns 2 into 200, while another newly added
  // one waits again.
  e.Raise(1);
  EXPECT_EQ(seen, (std::vector<int>{1}));
  seen.clear();
  e.Raise(2);
  EXPECT_EQ(seen, (std::vector<int>{2, 200}));
}

TEST(Find, ByNameTagTypeAndPath) {
  TestWorld tw;
  auto* ui = tw.Make("gameUI");
  auto* btn = tw.Make("pauseBtn", ui->transform());
  btn->tag = "Player";
  auto* hidden = tw.Make("hidden", ui->transform());
  hidden->AddComponent<Receiver>();
  hidden->SetActive(false);
  EXPECT_EQ(GameObject::Find("pauseBtn"), btn);
  EXPECT_EQ(GameObject::Find("gameUI/pauseBtn"), btn);
  // The global search skips inactive objects, unlike the search below a transform.
  EXPECT_EQ(GameObject::Find("hidden"), nullptr);
  EXPECT_EQ(ui->transform()->Find("hidden"), hidden->transform()) << "child search includes inactive";
  EXPECT_EQ(GameObject::FindWithTag("Player"), btn);
  EXPECT_EQ(FindObjectOfType<Receiver>(), nullptr);
  EXPECT_EQ(FindObjectsOfType<Receiver>(true).size(), 1u);
  EXPECT_EQ(ui->GetComponentsInChildren<Receiver>().size(), 0u);
  EXPECT_EQ(ui->GetComponentsInChildren<Receiver>(true).size(), 1u);
}

TEST(Find, ComponentsInChildrenSelfFirstDepthFirst) {
  TestWorld tw;
  auto* a = tw.Make("a");
  auto* b = tw.Make("b", a->transform());
  auto* c = tw.Make("c", b->transform());
  auto* d = tw.Make("d", a->transform());
  for (auto* g : {a, b, c, d}) g->AddComponent<Receiver>();
  std::vector<std::string> order;
  for (auto* r : a->GetComponentsInChildren<Receiver>()) order.push_back(r->name());
  // The subtree of b is finished before its sibling d, so c comes third.
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b", "c", "d"}));
}
