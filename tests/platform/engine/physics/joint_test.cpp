#include <gtest/gtest.h>

#include "physics_fixture.h"

using namespace bb;
using namespace bb::testing;

namespace {

// A floating heavy block (no gravity) with a 1 m bar hanging from a hinge or
// cone at its underside.
struct Pendulum {
  TestWorld tw;
  Rigidbody* top;
  Rigidbody* bar;
  Joint* joint;
  explicit Pendulum(JointType type) {
    GameObject* a = GameObject::Create("top");
    a->transform()->SetPosition({0, 5, 0});
    a->AddComponent<BoxCollider>(Vector3{1, 0.2f, 1});
    top = a->AddComponent<Rigidbody>();
    top->SetUseGravity(false);
    top->SetMass(1000);
    GameObject* b = GameObject::Create("bar");
    b->transform()->SetPosition({0, 4.3f, 0});  // pivot 0.5 above its centre
    b->AddComponent<BoxCollider>(Vector3{0.1f, 1, 0.1f});
    bar = b->AddComponent<Rigidbody>();
    bar->SetAngularDrag(0);
    joint = b->AddComponent<Joint>(type, top);
    joint->SetAnchor({0, 0.5f, 0});
    joint->SetAxis(type == JointType::Hinge ? Vector3::right() : Vector3::down());
  }
  Vector3 pivotGap() const {
    return bar->transform()->TransformPoint({0, 0.5f, 0}) - top->transform()->TransformPoint({0, -0.2f, 0});
  }
  // The bar's signed turn about +X from hanging straight down, degrees.
  float turnAboutX() const {
    Vector3 down = bar->transform()->rotation() * Vector3::down();
    return std::atan2(-down.z, -down.y) * Mathf::Rad2Deg;
  }
};

TEST(Joint, HoldsTheBarAtItsPivotWhileItSwings) {
  for (JointType type : {JointType::Hinge, JointType::ConeTwist}) {
    Pendulum p(type);
    p.bar->SetVelocity({0, 0, 3});
    p.tw.StepSeconds(1.5f);
    EXPECT_TRUE(p.joint->isConnected());
    EXPECT_LT(p.pivotGap().magnitude(), 0.03f);
    EXPECT_GT(std::fabs(p.turnAboutX()), 5.0f);  // it did swing
  }
}

TEST(Joint, HingeLimitsAreTheBodysTurnAboutTheAxis) {
  // Limits 0..30 degrees: a positive spin is stopped near 30, a negative one near 0.
  for (float spin : {6.0f, -6.0f}) {
    Pendulum p(JointType::Hinge);
    p.joint->SetAngleLimits(0, 30);
    Physics::gravity = {0, 0, 0};
    p.bar->SetAngularVelocity({spin, 0, 0});
    float lo = 0, hi = 0;
    for (int i = 0; i < 32; ++i) {
      p.tw.StepFrames(1);
      lo = std::min(lo, p.turnAboutX());
      hi = std::max(hi, p.turnAboutX());
    }
    Physics::gravity = {0, -9.81f, 0};
    EXPECT_GT(lo, -6.0f) << spin;
    EXPECT_LT(hi, 36.0f) << spin;
    if (spin > 0) {
      EXPECT_GT(hi, 25.0f);
    }
  }
}

TEST(Joint, KeepsItsRelationWhenABodyIsRebuiltOrComesBack) {
  Pendulum p(JointType::ConeTwist);
  p.tw.StepFrames(5);
  p.bar->SetMass(3);  // rebuilds the Bullet body
  p.tw.StepFrames(5);
  EXPECT_TRUE(p.joint->isConnected());
  EXPECT_LT(p.pivotGap().magnitude(), 0.03f);

  p.top->gameObject()->SetActive(false);
  p.tw.StepFrames(2);
  EXPECT_FALSE(p.joint->isConnected());
  p.bar->transform()->SetPosition({0, 4.3f, 0});
  p.bar->transform()->SetRotation(Quaternion::identity());
  p.top->gameObject()->SetActive(true);
  p.tw.StepFrames(30);
  EXPECT_TRUE(p.joint->isConnected());
  EXPECT_LT(p.pivotGap().magnitude(), 0.03f);

  Destroy(p.top->gameObject());
  p.tw.StepFrames(3);  // the constraint leaves before its body is freed
  EXPECT_FALSE(p.joint->isConnected());
}

}  // namespace
