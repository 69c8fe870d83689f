#include "platform/engine/physics/box_overlap.h"

#include <gtest/gtest.h>

using namespace bb;

namespace {

struct BoxPair {
  const char* what;
  Vector3 centerB;
  Vector3 eulerB;  // degrees
  Vector3 halfB;
  bool overlap;
};

// Box A: the unit cube (half extents 0.5) at the origin, unturned.
TEST(BoxesOverlap, SeparatingAxesDecide) {
  const BoxPair cases[] = {
      {"inside", {0, 0, 0}, {0, 0, 0}, {0.2f, 0.2f, 0.2f}, true},
      {"crate in its node", {0, 0.01f, 0}, {0, 3, 0}, {0.49f, 0.49f, 0.49f}, true},
      {"faces apart", {1.05f, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, false},
      {"faces touching", {1.0f, 0, 0}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, true},
      {"turned 45 deg, corner reaches in", {1.2f, 0, 0}, {0, 45, 0}, {0.5f, 0.5f, 0.5f}, true},
      {"turned 45 deg, corner short", {1.25f, 0, 0}, {0, 45, 0}, {0.5f, 0.5f, 0.5f}, false},
      // Apart only along the cross product of two edges: every face axis overlaps.
      {"edges crossed apart", {1.1f, 1.1f, 0}, {45, 0, 45}, {0.5f, 0.5f, 0.5f}, false},
      {"edges crossed touching", {0.8f, 0.8f, 0}, {45, 0, 45}, {0.5f, 0.5f, 0.5f}, true},
      {"thin plate above", {0, 0.52f, 0}, {0, 0, 0}, {5, 0.01f, 5}, false},
      {"thin plate through", {0, 0.3f, 0}, {0, 0, 0}, {5, 0.01f, 5}, true},
  };
  for (const BoxPair& c : cases) {
    Quaternion rb = Quaternion::Euler(c.eulerB);
    EXPECT_EQ(BoxesOverlap({}, Quaternion::identity(), {0.5f, 0.5f, 0.5f}, c.centerB, rb, c.halfB), c.overlap)
        << c.what;
    // The answer does not depend on which box is asked about first.
    EXPECT_EQ(BoxesOverlap(c.centerB, rb, c.halfB, {}, Quaternion::identity(), {0.5f, 0.5f, 0.5f}), c.overlap)
        << c.what << " (swapped)";
  }
}

}  // namespace
