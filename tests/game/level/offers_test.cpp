// The weapon offer (two free slots, the third for a rewarded video, the close
// and its skipped-video report) and the ammunition offer (one free choice,
// then rewarded ones with the larger amount; the labels per gun).
#include <set>

#include "offers_fixture.h"
#include "platform/engine/core/random.h"
#include "platform/engine/io/localization.h"

using namespace leveltest;

namespace {
// `slot` is 0, 1 or 2 for A, B and C. The marker is the one shown on a slot that costs a video.
Ref<GameObject> VideoMarker(Tovo_GameUI& u, int slot) { return WeaponSlot(u, slot).video; }
}  // namespace

TEST_F(OffersTest, WeaponOfferOpensASecondAfterTheStartAndPauses) {
  // An ASSERT inside LoadOffers returns only from that function; this wrapper ends the test too,
  // before it touches a null `ui`.
  ASSERT_NO_FATAL_FAILURE(LoadOffers());
  EXPECT_FALSE(Shown(ui->chooseWeaponUI));
  EXPECT_FALSE(Shown(ui->gameUI));
  // Still closed at 0.8 s and open within another 0.5 s, which brackets the opening near one
  // second.
  tw.StepSeconds(0.8f);
  EXPECT_FALSE(Shown(ui->chooseWeaponUI));
  ASSERT_TRUE(tw.StepUntil([&] { return Shown(ui->chooseWeaponUI); }, 0.5f));
  EXPECT_TRUE(Shown(ui->chooseWeaponRoot));
  EXPECT_FALSE(Shown(ui->chooseBulletRoot));
  EXPECT_EQ(Time::timeScale, 0);
}

// Slots 0, 1, 2 = A, B, C; the first two pressed are free in any order.
TEST_F(OffersTest, TwoFreeSlotsInAnyOrderDrawTwoGunsThenTheThirdNeedsAVideo) {
  // Each row lists the slots in the order they are pressed. Across the three rows each slot is
  // once first, once second and once the one that needs a video.
  const int orders[][3] = {{0, 1, 2}, {2, 0, 1}, {1, 2, 0}};
  for (const auto& order : orders) {
    SCOPED_TRACE(testing::Message() << "order " << order[0] << order[1] << order[2]);
    // Loads a new scene for each order, so no slot is taken yet. `ui` changes with it, which is
    // why `u` and the buttons are fetched inside the loop.
    ASSERT_NO_FATAL_FAILURE(LoadOffers());
    tw.StepSeconds(1.1f);
    Tovo_GameUI& u = *ui;
    Button* buttons[] = {u.chooseWeaponABtn.get(), u.chooseWeaponBBtn.get(), u.chooseWeaponCBtn.get()};

    ASSERT_EQ(UI::Click(buttons[order[0]]->gameObject()), "");
    WeaponSlotView first = WeaponSlot(u, order[0]);
    ASSERT_TRUE(first.hasGetWeapon);
    GameObject* model = u.GunModel(first.myCurrentWeapon);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->activeSelf());
    // The drawn gun's display model is moved under the point of the pressed slot and centred
    // there, so it appears wherever the player pressed.
    EXPECT_EQ(model->transform()->parent(), first.point.get());
    EXPECT_EQ(model->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(*FindGun(first.myCurrentWeapon)->heldFlag, 1);
    EXPECT_EQ(u.tipsText->text, "Get Weapon : " + first.weaponName);
    EXPECT_EQ(u.tipsText->color, Color::green());
    EXPECT_TRUE(Shown(u.tipsUI));
    EXPECT_EQ(first.text->text, first.weaponName);
    // One free draw is still open, so the offer can't be closed yet and no slot asks for a video.
    EXPECT_FALSE(Shown(GameObjectOf(u.CloseChooseWeaponBtn)));
    EXPECT_FALSE(Shown(VideoMarker(u, order[1])));
    // The same slot again does nothing.
    const std::string drawn = first.weaponName;
    // A second press on a taken slot must neither draw again nor use up the other free draw; the
    // list of drawn guns stays at one.
    buttons[order[0]]->Click();
    EXPECT_EQ(u.hasWeaponList.size(), 1u);
    EXPECT_EQ(first.weaponName, drawn);

    ASSERT_EQ(UI::Click(buttons[order[1]]->gameObject()), "");
    WeaponSlotView second = WeaponSlot(u, order[1]);
    ASSERT_TRUE(second.hasGetWeapon);
    EXPECT_NE(second.weaponName, first.weaponName);
    // With both free draws used, the remaining slot gets the video marker and the close button
    // appears.
    EXPECT_EQ(u.currentGetWeaponCount, 2);
    EXPECT_TRUE(Shown(VideoMarker(u, order[2])));
    EXPECT_FALSE(Shown(VideoMarker(u, order[0])));
    EXPECT_FALSE(Shown(VideoMarker(u, order[1])));
    EXPECT_TRUE(Shown(GameObjectOf(u.CloseChooseWeaponBtn)));

    // The third asks for a video under its own placement and draws only with the reward.
    ASSERT_EQ(UI::Click(buttons[order[2]]->gameObject()), "");
    // The view refers to the controller's own fields, so `third` reads false here and true after
    // the reward without being fetched again.
    WeaponSlotView third = WeaponSlot(u, order[2]);
    const GameData::AdPlacement placements[] = {GameData::AdPlacement::RwdGetWeaponA,
                                                GameData::AdPlacement::RwdGetWeaponB,
                                                GameData::AdPlacement::RwdGetWeaponC};
    EXPECT_EQ(GameData::CurrentRwdPlacement, placements[order[2]]);
    EXPECT_FALSE(third.hasGetWeapon);
    // The offer holds the time scale at 0, and the video and its reward still have to finish.
    WaitForReward();
    ASSERT_TRUE(third.hasGetWeapon);
    // The set drops equal names, so a size of 3 means three different guns.
    EXPECT_EQ(std::set<std::string>({first.weaponName, second.weaponName, third.weaponName}).size(), 3u);
    EXPECT_EQ(u.tipsText->text, "Add " + third.weaponName);
    EXPECT_FALSE(Shown(third.video));
    // The counter covers free draws only; the gun from the video leaves it at 2.
    EXPECT_EQ(u.currentGetWeaponCount, 2);

    u.CloseChooseWeaponBtn->Click();
    // The video was watched, so closing reports none as skipped.
    EXPECT_EQ(LevelAds::skippedVideoReports, 0);
    // The counters are process-wide and outlive the scene, so they are cleared for the next order.
    LevelAds::ResetCounters();
  }
}

TEST_F(OffersTest, AVideoSlotWithNoVideoReadyShowsTheRedVideoTip) {
  // With `videoFills` false, LoadOffers does not wait for a rewarded video, as none will become
  // ready.
  ASSERT_NO_FATAL_FAILURE(LoadOffers("MazeWall", false));
  tw.StepSeconds(1.1f);
  ui->chooseWeaponABtn->Click();
  ui->chooseWeaponBBtn->Click();
  // A and B have used the free draws, so this press needs a video. Slot C stays empty and the tip
  // turns red.
  ui->chooseWeaponCBtn->Click();
  EXPECT_FALSE(ui->hasGetWeaponC);
  EXPECT_EQ(ui->tipsText->text, Localization::Get("Game.Video"));
  EXPECT_EQ(ui->tipsText->color, Color::red());
  EXPECT_TRUE(Shown(ui->tipsUI));
}

TEST_F(OffersTest, ClosingAfterTwoFreeSlotsGivesTheGunsAndReportsOneSkippedVideo) {
  ASSERT_NO_FATAL_FAILURE(LoadOffers());
  tw.StepSeconds(1.1f);
  ui->chooseWeaponABtn->Click();
  ui->chooseWeaponBBtn->Click();
  ASSERT_EQ(UI::Click(ui->CloseChooseWeaponBtn->gameObject()), "");
  // Closing while slot C still offers its video counts as one skipped video.
  EXPECT_EQ(LevelAds::skippedVideoReports, 1);
  EXPECT_EQ(Time::timeScale, 1);
  EXPECT_FALSE(Shown(ui->chooseWeaponUI));
  EXPECT_TRUE(Shown(ui->gameUI));
  EXPECT_GE(LevelAds::bannerRemoveRequests, 1);
  // Guns are handed over at the close: each drawn one arrives with a full magazine and no reserve,
  // which has to come from the ammunition offer.
  for (Weapons w : {ui->myCurrentWeaponA, ui->myCurrentWeaponB}) {
    SCOPED_TRACE(FindPickUpGun(w)->name);
    EXPECT_TRUE(*pickUps->GivenField(w));
    EXPECT_EQ(Loaded(w), FindPickUpGun(w)->magazine);
    EXPECT_EQ(Reserve(w), 0);
  }
  int given = 0;
  // Loaded gives -1 for a gun the framework does not hold, so 0 or more means it was given.
  // Exactly the two drawn guns may pass.
  for (const PickUpGun& g : PickUpGunTable()) given += Loaded(g.weapon) >= 0;
  EXPECT_EQ(given, 2);
}

TEST_F(OffersTest, AWeaponRewardNeverDrawsAGunAlreadyDrawn) {
  ASSERT_NO_FATAL_FAILURE(LoadOffers());
  // Eleven guns drawn already: only one is left to draw, whatever the seed.
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    Random::InitState(seed);
    // The draw is steered through the list of names already drawn. It is rebuilt for each seed
    // because the previous round added P90 to it.
    ui->hasWeaponList.clear();
    for (const PickUpGun& g : PickUpGunTable())
      if (g.weapon != Weapons::P90) ui->hasWeaponList.push_back(g.name);
    // Frees slot B again, since the previous round marked it as taken.
    ui->hasGetWeaponB = false;
    ui->RwdGetWeaponB();
    EXPECT_EQ(ui->myCurrentWeaponB, Weapons::P90);
    EXPECT_EQ(ui->WeaponBName, "P90");
    EXPECT_EQ(ui->hasWeaponList.size(), 12u);
  }
}

TEST_F(OffersTest, TheFirstAmmunitionChoiceIsFreeThenTheOthersNeedAVideo) {
  ASSERT_NO_FATAL_FAILURE(LoadOffers());
  TakeGuns({Weapons::AK47, Weapons::Pistol});
  // The weapon offer may already have asked for banners, so the check below compares with this
  // count instead of a fixed number.
  const int banners = LevelAds::bannerShowRequests;
  ASSERT_NO_FATAL_FAILURE(OpenAmmunitionOffer());
  EXPECT_EQ(Time::timeScale, 0);
  // Both offers share one panel and differ only in which root is shown under it.
  EXPECT_TRUE(Shown(ui->chooseWeaponUI));
  EXPECT_FALSE(Shown(ui->chooseWeaponRoot));
  EXPECT_EQ(LevelAds::bannerShowRequests, banners + 1);
  EXPECT_FALSE(Shown(GameObjectOf(ui->addBulletBtn)));
  EXPECT_FALSE(Shown(GameObjectOf(ui->chooseBulletCBtn)));  // no gun in slot C
  for (int slot : {0, 1}) {
    BulletSlotView s = BulletSlot(*ui, slot);
    SCOPED_TRACE(s.weaponText->text);
    EXPECT_TRUE(Shown(GameObjectOf(s.button)));
    EXPECT_EQ(s.text->text, s.weaponText->text);
    EXPECT_TRUE(Shown(s.gift));
    EXPECT_FALSE(Shown(s.video));
    EXPECT_FALSE(Shown(s.freeTaken));
    // The model has moved from its point in the weapon offer to the one in this offer.
    EXPECT_EQ(ui->GunModel(s.myCurrentWeapon)->transform()->parent(), s.point.get());
  }
  // The label with 2 in its name shows the free amount and the one with 1 the rewarded amount,
  // three times as much for these two guns.
  EXPECT_EQ(ui->addBulletA2Count->text, "+ 30");
  EXPECT_EQ(ui->addBulletA1Count->text, "+ 90");
  EXPECT_EQ(ui->addBulletB2Count->text, "+ 20");
  EXPECT_EQ(ui->addBulletB1Count->text, "+ 60");

  GameData::isRwdGetBullet = true;  // a free choice clears an earlier rewarded one
  ui->chooseBulletABtn->Click();
  EXPECT_FALSE(GameData::isRwdGetBullet);
  EXPECT_EQ(Reserve(Weapons::AK47), 30);
  EXPECT_TRUE(ui->hasFreeGetBullet);
  EXPECT_TRUE(ui->hasGetBulletA);
  EXPECT_FALSE(Shown(ui->chooseBulletAGiftObj));
  EXPECT_TRUE(Shown(ui->freeAddBulletA));
  // Once the free choice is spent, the other slots that hold a gun trade their gift for a video
  // marker.
  EXPECT_FALSE(Shown(ui->chooseBulletBGiftObj));
  EXPECT_TRUE(Shown(ui->chooseBulletVideoB));
  EXPECT_FALSE(Shown(ui->chooseBulletVideoC)) << "no gun drawn in slot C";

  ui->chooseBulletBBtn->Click();
  EXPECT_EQ(GameData::CurrentRwdPlacement, GameData::AdPlacement::RwdGetBulletB);
  // Pressing B only starts the video; its reserve must not change until the reward arrives.
  EXPECT_EQ(Reserve(Weapons::Pistol), 0);
  WaitForReward();
  EXPECT_TRUE(GameData::isRwdGetBullet);
  EXPECT_EQ(Reserve(Weapons::Pistol), 60);
  EXPECT_TRUE(ui->hasGetBulletB);
  EXPECT_FALSE(Shown(ui->videoADB));

  // Every drawn gun has had its choice: the button stays away.
  ui->TryShowAddBulletBtn();
  EXPECT_FALSE(Shown(GameObjectOf(ui->addBulletBtn)));
}

// The label and the grant come from different places and need not agree: M95 shows + 6 and grants
// 5, Pistol shows + 20 and grants 19. The tip names the amount really granted.
TEST_F(OffersTest, AmmunitionLabelsFollowTheGunWhileTheGrantsFollowTheInventory) {
  struct Case {
    Weapons gun;
    const char* freeLabel;
    const char* rewardedLabel;
    int freeGrant;
  };
  const Case cases[] = {
      {Weapons::M95, "+ 6", "+ 20", 5},
      {Weapons::Pistol, "+ 20", "+ 60", 19},
      {Weapons::Deagle, "+ 12", "+ 36", 12},
      {Weapons::P90, "+ 50", "+ 150", 50},
      {Weapons::AssaultRifle, "+ 30", "+ 90", 30},
      {Weapons::Shotgun, "+ 6", "+ 20", 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FindPickUpGun(c.gun)->name);
    // A new scene for each gun, so the free choice is available again and the reserve starts at 0.
    ASSERT_NO_FATAL_FAILURE(LoadOffers());
    TakeGuns({c.gun});
    ASSERT_NO_FATAL_FAILURE(OpenAmmunitionOffer());
    EXPECT_EQ(ui->addBulletA2Count->text, c.freeLabel);
    EXPECT_EQ(ui->addBulletA1Count->text, c.rewardedLabel);
    ui->chooseBulletABtn->Click();
    EXPECT_EQ(Reserve(c.gun), c.freeGrant);
    EXPECT_EQ(ui->tipsText->text,
              "Success add " + std::to_string(c.freeGrant) + " " + FindPickUpGun(c.gun)->name + " bullet!");
  }
}

// Calls the grant directly with slot C empty. The slot is marked as taken all the same, and no
// gun's reserve may change.
TEST_F(OffersTest, AGrantForASlotWithoutAGunStillMarksItTaken) {
  ASSERT_NO_FATAL_FAILURE(LoadOffers());
  ui->GetWeaponCBullet();
  EXPECT_TRUE(ui->hasGetBulletC);
  for (const PickUpGun& g : PickUpGunTable()) EXPECT_EQ(Reserve(g.weapon), 0) << g.name;
}

TEST_F(OffersTest, AWeaponRewardArrivingAfterTheOfferClosedIsHandedOverAtOnce) {
  ASSERT_NO_FATAL_FAILURE(LoadOffers());
  tw.StepSeconds(1.1f);
  ui->chooseWeaponABtn->Click();
  ui->chooseWeaponBBtn->Click();
  ui->chooseWeaponCBtn->Click();  // the video starts
  // The close hands over A and B while C's video is still running, so C is not among the guns
  // given here.
  ui->CloseChooseWeaponBtn->Click();
  WaitForReward();
  ASSERT_TRUE(ui->hasGetWeaponC);
  // The usual handover at the close is already past, so the reward itself has to give the gun,
  // with a full magazine.
  EXPECT_TRUE(*pickUps->GivenField(ui->myCurrentWeaponC));
  EXPECT_EQ(Loaded(ui->myCurrentWeaponC), FindPickUpGun(ui->myCurrentWeaponC)->magazine);
}

// The video gun taken and the offer left open: the game behind it stays paused
// while the reward arrives.
TEST_F(OffersTest, TheWeaponOfferStaysPausedWhileItsVideoGunArrives) {
  LoadOffers();
  ASSERT_TRUE(tw.StepUntil([&] { return Shown(ui->chooseWeaponUI); }, 2));
  ui->chooseWeaponABtn->Click();
  ui->chooseWeaponBBtn->Click();
  ui->chooseWeaponCBtn->Click();
  bool ran = false;
  // At 60 frames a second this is 4 s, well beyond the 1.9 s that WaitForReward allows for a video
  // and its reward.
  for (int i = 0; i < 60 * 4; ++i) {
    tw.StepFrames(1);
    // Looks at every frame and remembers any in which time ran, since a short resume would be gone
    // again by the end.
    ran |= Time::timeScale != 0;
  }
  EXPECT_TRUE(ui->hasGetWeaponC);
  EXPECT_FALSE(ran) << "the video's close must not resume the game behind the offer";
  // Only closing the offer itself may set time running again.
  ui->OnClickChooseWeaponUICloseBtn();
  EXPECT_EQ(Time::timeScale, 1);
}

// Slot B's reward is pending when slot C is pressed with no video ready: B gets it.
TEST_F(OffersTest, APendingAmmunitionRewardGoesToTheSlotWhoseVideoWasWatched) {
  LoadOffers();
  TakeGuns({Weapons::AK47, Weapons::Pistol, Weapons::Shotgun});
  OpenAmmunitionOffer();
  ui->chooseBulletABtn->Click();
  ui->chooseBulletBBtn->Click();
  // Set while B's video is in progress, so that no further video is ready when C is pressed.
  Rewarded(false, true);  // the next load finds nothing
  // 1.15 s is less than the 1.9 s of WaitForReward, so B's reward is still outstanding when C is
  // pressed.
  tw.StepSeconds(0.5f + 0.65f);
  ui->chooseBulletCBtn->Click();
  WaitForReward();
  EXPECT_TRUE(ui->hasGetBulletB);
  EXPECT_FALSE(Shown(ui->videoADB));
  EXPECT_FALSE(ui->hasGetBulletC);
  EXPECT_TRUE(Shown(ui->videoADC));
  // A press that starts no video must leave the placement alone, because the pending reward is
  // credited by it. Had C replaced it, B's ammunition would have gone to C.
  EXPECT_EQ(GameData::CurrentRwdPlacement, GameData::AdPlacement::RwdGetBulletB);
}
