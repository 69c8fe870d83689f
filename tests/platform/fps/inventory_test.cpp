/*
 * Checks the inventory's bookkeeping through the results of its give and remove calls and the
 * counts read afterwards. The first test covers guns and loose units; the second disables the
 * component and checks that changes are refused while counts can still be read.
 */
#include "fps_fixture.h"

using namespace fpstest;

namespace {

TEST_F(FpsTest, InventoryGivesRemovesAndCounts) {
  EXPECT_TRUE(inventory->TryGiveUnitBank(gunA, 45, 2));
  EXPECT_EQ(inventory->GetUnitBank(gunA, 2)->count, 30) << "loaded up to the magazine's capacity";
  EXPECT_FALSE(inventory->TryGiveUnitBank(gunA, 10, 2)) << "same gun, same id";
  EXPECT_TRUE(inventory->TryGiveUnitBank(gunA, 10, 3)) << "another id is another gun";

  EXPECT_TRUE(inventory->TryGiveUnits(ammoA, 12));
  EXPECT_TRUE(inventory->TryGiveUnits(ammoA, 8));
  EXPECT_EQ(inventory->GetUnitCount(ammoA), 20);
  EXPECT_EQ(inventory->GetUnitCount(ammoB), 0);
  EXPECT_FALSE(inventory->TryGiveUnits(ammoA, 0));
  // Asking for 21 of the 20 held is refused as a whole and takes nothing, so removing 5 next
  // leaves 15.
  EXPECT_FALSE(inventory->TryRemoveUnits(ammoA, 21));
  EXPECT_TRUE(inventory->TryRemoveUnits(ammoA, 5));
  EXPECT_EQ(inventory->GetUnitCount(ammoA), 15);

  EXPECT_TRUE(inventory->TryRemoveUnitBank(gunA, 2));
  EXPECT_FALSE(inventory->HaveUnitBank(gunA, 2));
  EXPECT_TRUE(inventory->HaveUnitBank(gunA, 3));
  EXPECT_FALSE(inventory->TryRemoveUnitBank(gunA, 2));
}

TEST_F(FpsTest, DisabledInventoryGivesAndTakesNothing) {
  inventory->TryGiveUnitBank(gunA, 5, 2);
  inventory->TryGiveUnits(ammoA, 10);
  // The gun is drawn while the inventory still works, so there is a current weapon whose five
  // rounds can be read below.
  handler->SetWeapon(1);
  inventory->SetEnabled(false);

  EXPECT_FALSE(inventory->TryGiveUnitBank(gunB, 5, 7));
  EXPECT_FALSE(inventory->TryRemoveUnitBank(gunA, 2));
  EXPECT_FALSE(inventory->TryGiveUnits(ammoA, 10));
  EXPECT_FALSE(shooterA->TryFire()) << "no round can be taken from the magazine";
  EXPECT_EQ(inventory->GetUnitCount(ammoA), 10) << "counts stay readable";
  EXPECT_EQ(events->CurrentWeaponAmmoCount(), 5);

  inventory->SetEnabled(true);
  EXPECT_TRUE(inventory->TryGiveUnits(ammoA, 1));
  // The count is 10 + 1, so the ten units refused earlier were not kept back and added later.
  EXPECT_EQ(inventory->GetUnitCount(ammoA), 11);
}

}  // namespace
