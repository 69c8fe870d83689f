/*
 * Checks how Singleton finds its one instance. The first Instance() call takes an active component
 * that is already there or makes a named object that outlives scene loads, and later calls give
 * the same one back. Once that component was destroyed, its type gives null until ResetForNewRun.
 * This state is static and separate for each type, so SetUp clears both types before a test.
 */
#include <gtest/gtest.h>

#include "game/util/singleton.h"
#include "support/test_world.h"

using namespace bb;

namespace PellTest {
// The namespace is part of the created object's name, with a dot for the colons: "(singleton)
// PellTest.Policy".
struct Policy : Singleton<Policy> {};
struct Events : Singleton<Events> {};
}  // namespace PellTest

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PellTest::Policy::ResetForNewRun();
    PellTest::Events::ResetForNewRun();
    SceneManager::Register("SingletonEmpty", [] { GameObject::Create("floor"); });
  }
  TestWorld tw;
};

TEST_F(SingletonTest, CreatesANamedSurvivingInstanceOnFirstUse) {
  ASSERT_TRUE(tw.LoadScene("SingletonEmpty"));
  PellTest::Policy* p = PellTest::Policy::Instance();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->gameObject()->name, "(singleton) PellTest.Policy");
  ASSERT_TRUE(tw.LoadScene("SingletonEmpty"));
  EXPECT_EQ(PellTest::Policy::Instance(), p) << "kept across scene loads";
  EXPECT_EQ(FindObjectsOfType<PellTest::Policy>(true).size(), 1u);
  // The two pointer types are unrelated, so both are cast to their common base to be compared.
  EXPECT_NE(static_cast<Component*>(PellTest::Events::Instance()), static_cast<Component*>(p))
      << "each type has its own instance";
}

TEST_F(SingletonTest, FindsAnExistingOneAndCreatesNothingWhenThereAreTwo) {
  auto* a = tw.Make("a")->AddComponent<PellTest::Policy>();
  auto* b = tw.Make("b")->AddComponent<PellTest::Policy>();
  PellTest::Policy* got = PellTest::Policy::Instance();
  // Either one will do, as the search promises no order; what counts is that no third is made.
  EXPECT_TRUE(got == a || got == b);
  EXPECT_EQ(FindObjectsOfType<PellTest::Policy>(true).size(), 2u);
  EXPECT_EQ(GameObject::Find("(singleton) PellTest.Policy"), nullptr);
}

TEST_F(SingletonTest, GivesNothingOnceItsComponentWasDestroyed) {
  PellTest::Policy* p = PellTest::Policy::Instance();
  ASSERT_NE(p, nullptr);
  Destroy(p->gameObject());
  tw.StepFrames(1);
  EXPECT_EQ(PellTest::Policy::Instance(), nullptr);
  tw.Make("later")->AddComponent<PellTest::Policy>();
  EXPECT_EQ(PellTest::Policy::Instance(), nullptr) << "quitting stays set";
  EXPECT_NE(PellTest::Events::Instance(), nullptr) << "other types are unaffected";
}

TEST_F(SingletonTest, InactiveCopiesDoNotCountAsSeveral) {
  for (const char* name : {"a", "b"}) {
    GameObject* go = tw.Make(name);
    go->AddComponent<PellTest::Policy>();
    // Only active components count in the search. With both switched off it finds none and makes
    // its own.
    go->SetActive(false);
  }
  PellTest::Policy* got = PellTest::Policy::Instance();
  ASSERT_NE(got, nullptr) << "two inactive copies must not leave the caller with nothing";
  EXPECT_EQ(got->gameObject()->name, "(singleton) PellTest.Policy");
  EXPECT_EQ(PellTest::Policy::Instance(), got);
}
