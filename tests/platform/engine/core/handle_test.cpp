// Ref<T> handles share one counted cell per object: every way of copying,
// moving and dropping a handle keeps it answering for its target, turns it
// false once the target is gone, and lets the cell outlive the object (the
// sanitizer build reports a cell that is freed early or never).
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "support/test_world.h"

using namespace bb;

TEST(Handles, EveryCopyFollowsItsTargetAndOutlivesIt) {
  TestWorld tw;
  struct Case {
    const char* how;
    void (*keep)(Ref<GameObject>& from, std::vector<Ref<GameObject>>& into);
  };
  const Case cases[] = {
      {"copied", [](Ref<GameObject>& f, std::vector<Ref<GameObject>>& v) { v.push_back(f); }},
      {"copy-assigned over another handle",
       [](Ref<GameObject>& f, std::vector<Ref<GameObject>>& v) {
         Ref<GameObject> other(GameObject::Create("other"));
         other = f;
         v.push_back(std::move(other));
       }},
      {"assigned to itself",
       [](Ref<GameObject>& f, std::vector<Ref<GameObject>>& v) {
         Ref<GameObject> r = f;
         Ref<GameObject>& same = r;
         r = same;
         v.push_back(r);
       }},
      {"moved, the source kept too",
       [](Ref<GameObject>& f, std::vector<Ref<GameObject>>& v) {
         Ref<GameObject> tmp = f;
         v.push_back(std::move(tmp));
         v.push_back(tmp);  // moved from: empty
       }},
      {"made from the raw pointer",
       [](Ref<GameObject>& f, std::vector<Ref<GameObject>>& v) { v.push_back(Ref<GameObject>(f.get())); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    GameObject* go = GameObject::Create("target");
    std::optional<Ref<GameObject>> first(std::in_place, go);
    std::vector<Ref<GameObject>> kept;
    c.keep(*first, kept);
    size_t live = 0;
    for (auto& r : kept) {
      if (r) {
        EXPECT_EQ(r.get(), go);
        ++live;
      }
    }
    EXPECT_GE(live, 1u);
    first.reset();  // the first handle goes before the object does
    for (auto& r : kept) {
      if (r) {
        EXPECT_EQ(r.get(), go);
      }
    }
    DestroyImmediate(go);
    for (auto& r : kept) EXPECT_FALSE(r);
    kept.resize(1);  // dropped one by one after the object, the last frees the cell
    kept.clear();
  }
}
