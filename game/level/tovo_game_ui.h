#pragma once
// The level scene's controller: runs levels 1 to 9 of a map from the level
// table, places crates and spawns skeletons from the pool, keeps the head-up
// display, counts deaths, passes levels, writes stars and the map-unlock code,
// wins after level 9 of "Center" and turns the player's death into game over.
//
// Split by concern: tovo_game_ui.cpp (creation, start, display, buttons),
// tovo_game_ui_level.cpp (level loop), tovo_game_ui_panels.cpp (pass, win,
// game over, add-ammunition panel, look settings), tovo_game_ui_offers*.cpp
// (the weapon and ammunition offers), and the panels, controls, rewarded
// videos and the continue in the files listed at their block below.
#include <string>
#include <vector>

#include "game/level/level_ads.h"
#include "game/level/new_crate_node.h"
#include "game/state/weapons.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/engine.h"

namespace bb {
class Button;
class Slider;
class Text;
class Collider;
class PlayerEventHandler;
class PlayerDamageHandler;
class TouchLook;
class TouchInput;
class Camera;
}  // namespace bb
class Tovo_PlayerInventory;
class MyIconAD;

class Tovo_GameUI : public bb::Component {
 public:
  using Weapons = ::Weapons;
  using GameOverHandle = bb::Event<>;

  static inline bb::Ref<Tovo_GameUI> Instance;
  static inline GameOverHandle OnGameOver;

  // Level state.
  int currentLevelCount = 0;
  int currentLevelMaxEnemyCount = 0;
  int currentLevelEnemyCount = 0;
  // The level's count reached 0: from then until the next level loads, nothing attacks the player.
  bool isLevelPassed = false;
  // False while the current level is passed (true without a level controller).
  static bool EnemiesMayAttack() { return !Instance || !Instance->isLevelPassed; }
  std::vector<bb::Ref<NewCrateNode>> newCrateNodes;
  int currentCrateNullCount = 0;
  int currentCrateGetBulletCount = 0;
  std::vector<bb::Ref<bb::GameObject>> SkeletonList;
  std::vector<bb::Ref<bb::GameObject>> CrateList;
  int currentCrateNodeID = 0;
  bb::Vector3 crateBornPos;
  bool continueGame = false;
  bool hasShowContinueVideo = false;
  bool hasShowAddHealth = false;
  // Raised once a level's spawn routine has spawned its skeletons (and after
  // the level 9 Mage): every skeleton then alive starts to move.
  bb::Event<> OnEnemyStartMove;
  // Display names of the guns drawn in this level scene (the weapon offer).
  std::vector<std::string> hasWeaponList;

  // Head-up display.
  bb::Ref<bb::GameObject> gameUI;
  bb::Ref<bb::Text> currentLevelCountText;
  bb::Ref<bb::Text> hasAmmoCountText;
  bb::Ref<bb::Text> hasHealthCountText;
  bb::Ref<bb::Text> hasEnemyCountText;
  bb::Ref<bb::Slider> healthSlider;
  bb::Ref<bb::Slider> enemySlider;
  // Pass panel.
  bb::Ref<bb::GameObject> passLevelUI;
  bb::Ref<bb::GameObject> passLevelInfoUI;
  bb::Ref<bb::GameObject> levelCompleteUI;
  bb::Ref<bb::Slider> passLevelSlider;
  bb::Ref<bb::GameObject> star1;
  bb::Ref<bb::GameObject> star2;
  bb::Ref<bb::Text> killCount1Text;
  bb::Ref<bb::Text> killCount2Text;
  bb::Ref<bb::Button> closePassLevelInfoBtn;
  // Win and game over.
  bb::Ref<bb::GameObject> winUI;
  bb::Ref<bb::Button> winRateBtn;
  bb::Ref<bb::Button> winShareBtn;
  bb::Ref<bb::GameObject> gameOverUI;
  bb::Ref<bb::Button> gameOverShareBtn;
  bb::Ref<MyIconAD> myIconAD;  // the self-promotion icon, when the scene has one
  // Panels and controls around the level.
  bb::Ref<bb::GameObject> addAmmoPanel;
  bb::Ref<bb::Button> closeAddAmmoPanelBtn;
  bb::Ref<bb::GameObject> lowHealthUI;
  bb::Ref<bb::GameObject> addHealthUI;
  bb::Ref<bb::Slider> lookSlider;
  bb::Ref<bb::Text> lookValueText;
  bb::Ref<bb::Slider> smoothSlider;
  bb::Ref<bb::Text> smoothValueText;
  bb::Ref<bb::TouchLook> LookSensitivityControl;
  bb::Ref<bb::TouchInput> PlayerTouchSmooth;
  // Templates.
  const bb::Template* skeletonTemplate = nullptr;
  const bb::Template* crateNullTemplate = nullptr;
  const bb::Template* crateGetBulletTemplate = nullptr;
  // The player.
  bb::Ref<bb::GameObject> Player;
  bb::Ref<Tovo_PlayerInventory> myTovo_PlayerInventory;
  bb::Ref<bb::PlayerEventHandler> myPlayerEvent;
  bb::Ref<bb::PlayerDamageHandler> myDamageHandler;
  // The two touch areas that let the player move and shoot.
  bb::Ref<bb::GameObject> MoveCollider;
  bb::Ref<bb::GameObject> ShootCollider;

  // ---- Weapon and ammunition offers (tovo_game_ui_offers*.cpp) ----
  bb::Ref<bb::GameObject> chooseWeaponUI;
  bb::Ref<bb::GameObject> Deagle_1, AK47_2, M4A1_3, MAC10_4, P90_5, AUG_6, M95_7, Pistol_8, Revolver_9, Machinegun_10,
      Rifle_11, Shotgun_12;
  Weapons myCurrentWeaponA = Weapons::Null;
  Weapons myCurrentWeaponB = Weapons::Null;
  Weapons myCurrentWeaponC = Weapons::Null;
  std::string Gun_Deagle = "Deagle", Gun_AK47 = "AK47", Gun_M4A1 = "M4A1", Gun_MAC10 = "MAC10", Gun_P90 = "P90",
              Gun_AUG = "AUG", Gun_M95 = "M95", Gun_Pistol = "Pistol", Gun_Revolver = "Revolver",
              Gun_Machinegun = "Machinegun", Gun_Rifle = "AssaultRifle", Gun_Shotgun = "Shotgun";
  bb::Ref<bb::Button> CloseChooseWeaponBtn;
  bool hasGetWeaponA = false, hasGetWeaponB = false, hasGetWeaponC = false;
  bool hasFreeGetBullet = false;
  bool hasGetBulletA = false, hasGetBulletB = false, hasGetBulletC = false;
  bb::Ref<bb::Text> addBulletA1Count, addBulletA2Count, addBulletB1Count, addBulletB2Count, addBulletC1Count,
      addBulletC2Count;
  std::string WeaponAName, WeaponBName, WeaponCName;
  std::string currentGetWeaponName;
  int currentGetWeaponCount = 0;
  bb::Ref<bb::GameObject> chooseWeaponRoot;
  bb::Ref<bb::Button> chooseWeaponABtn, chooseWeaponBBtn, chooseWeaponCBtn;
  bb::Ref<bb::GameObject> chooseWeaponVideoA, chooseWeaponVideoB, chooseWeaponVideoC;
  bb::Ref<bb::Text> chooseWeaponAText, chooseWeaponBText, chooseWeaponCText;
  bb::Ref<bb::Transform> WeaponAPoint, WeaponBPoint, WeaponCPoint;
  bb::Ref<bb::GameObject> chooseBulletRoot;
  bb::Ref<bb::Transform> addBulletWeaponAPoint, addBulletWeaponBPoint, addBulletWeaponCPoint;
  bb::Ref<bb::Text> chooseBulletAText, chooseBulletBText, chooseBulletCText;
  bb::Ref<bb::Button> chooseBulletABtn, chooseBulletBBtn, chooseBulletCBtn;
  bb::Ref<bb::GameObject> chooseBulletAGiftObj, chooseBulletBGiftObj, chooseBulletCGiftObj;
  bb::Ref<bb::GameObject> freeAddBulletA, freeAddBulletB, freeAddBulletC;
  bb::Ref<bb::GameObject> chooseBulletVideoA, chooseBulletVideoB, chooseBulletVideoC;
  bb::Ref<bb::GameObject> videoADA, videoADB, videoADC;
  bb::Ref<bb::Button> addBulletBtn;
  bb::AudioClipPtr gunPickUp;

  bb::Routine ShowChooseWeaponUI();
  void OnClickChooseWeaponUIWeaponABtn();
  void OnClickChooseWeaponUIWeaponBBtn();
  void OnClickChooseWeaponUIWeaponCBtn();
  void RandomGetWeaponA();
  void RandomGetWeaponB();
  void RandomGetWeaponC();
  // Weapon rewards (placements RwdGetWeaponA..C).
  void RwdGetWeaponA();
  void RwdGetWeaponB();
  void RwdGetWeaponC();
  void OnClickChooseWeaponUICloseBtn();
  void TryShowAddBulletBtn();
  void OnClickAddBulletBtn();
  bb::Routine ShowChooseBulletUI();
  void OnClickChooseWeaponUIBulletABtn();
  void OnClickChooseWeaponUIBulletBBtn();
  void OnClickChooseWeaponUIBulletCBtn();
  void GetWeaponABullet();
  void GetWeaponBBullet();
  void GetWeaponCBullet();
  // Ammunition rewards (placements RwdGetBulletA..C).
  void RwdGetBulletA();
  void RwdGetBulletB();
  void RwdGetBulletC();
  // The display model of a gun, or null for Null or a model the scene lacks.
  bb::GameObject* GunModel(Weapons w) const;
  // ---- end of the offers ----

  // ---- Tips (tovo_game_ui_tips.cpp) ----
  bb::Ref<bb::GameObject> tipsUI;
  bb::Ref<bb::Text> tipsText;
  bb::Routine StartShowTips(std::string text);
  void ShowTips(const std::string& text);
  void OnShowTipsUI();
  // ---- end of the tips ----

  // ---- Panels, controls, rewarded videos and the continue ----
  // (tovo_game_ui_pause.cpp, _zoom.cpp, _health.cpp, _home.cpp, _rewards.cpp, _continue.cpp)
  bb::Ref<bb::GameObject> pauseUI;
  bb::Ref<bb::GameObject> zoomUI;
  bb::Ref<bb::Slider> zoomSlider;
  bb::Ref<bb::Button> quitZoomBtn, zoomShootBtn;  // the zoom view's Back and Fire
  bb::Ref<bb::Button> winHomeBtn;                 // the win panel's way home
  bb::Ref<bb::Camera> myWeaponCamera;
  bb::Ref<bb::Camera> myMainCamera;
  bb::Ref<bb::Button> pauseBtn, nextWeaponBtn, reloadBtn, zoomBtn;
  bb::Ref<bb::Button> videoAdd3XBulletBtn;
  bb::Ref<bb::Button> backHomeBtn;
  bb::Ref<bb::Button> gameOverExitBtn;
  bb::Ref<bb::Button> freeAddHealthBtn, videoAddHealthBtn;
  bb::Ref<bb::Button> pauseExitBtn, pauseResumeBtn;
  bb::AudioClipPtr lowHealthSound;
  bb::AudioClipPtr zoomButtonSound;
  bb::Ref<bb::GameObject> continueUI;
  bb::Ref<bb::Text> timeCountText_ContinueUI;
  bb::Ref<bb::Button> continueBtn;
  int videoUIShowSeconds = 5;
  int currentSeconds = 0;
  int lowHealthBeeps = 0;                                // beeps of the low-health warning so far (read by tests)
  LevelAds::RewardedClosedSubscription rewardedClosed_;  // while enabled

  bb::Routine ShowPauseUI();
  void OnClickGameUIPauseBtn();
  void OnClickGameUINextWeaponBtn();
  void OnClickGameUIReloadBtn();
  void OnClickPauseUIResumeBtn();
  void OnClickPauseUIExitBtn();
  void OnClickPauseUIChangeLookValue();
  void OnClickPauseUIChangeSmoothValue();
  void OnClickGameUIZoomBtn();
  void OnClickZoomUIChangeZoomView();
  void OnClickZoomUQuitZoomBtn();
  void OnClickZoomUIShootBtn();
  // The zoom view's Fire: a shot of the drawn gun, behind the same gate as the fire input.
  void FireThroughScope();
  bb::Routine ShowLowHealthUI();
  void OnClickFreeAddHealthBtn();
  bb::Routine AddHealth(int n);
  bb::Routine ShowVideoNotReadyTips();
  void OnClickWinUIRateBtn();
  void OnClickGameOverUIShareBtn();
  void OnClickGameOverUIExitBtn();
  void OnClickBackHomeBtn();
  // Rewarded videos and the continue.
  void OnClickGameUIContinueVideoBtn();
  void OnClickVideoAdd3XBulletBtn();
  void OnClickVideoAddHealthBtn();
  bb::Routine ShowContinueGameUI();
  void OnRewardedClosed();
  bb::Routine StartCheckingRewards();
  bb::Routine ContinueFailed();
  void OnSuccessRewarded();
  // A panel that holds the game at time scale 0 is up: the weapon or ammunition offer,
  // add-ammunition, add-health, pause, the continue countdown or the quit dialog.
  bool PausingPanelOpen() const;
  // Time scale 1, unless such a panel is still up.
  void ResumeTimeUnlessPaused();
  // The continue's reward: the player back on its feet (tovo_game_ui_continue.cpp).
  void RevivePlayer();
  // Leaves the zoom view when the sniper gun is no longer drawn, or at the player's death.
  void LeaveZoomViewWithoutSniperGun(bool playerDied);
  // ---- end of the panels, controls, rewarded videos and the continue ----

  // Lifecycle (tovo_game_ui.cpp).
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void BtnListen();

  // Level loop (tovo_game_ui_level.cpp).
  void LoadLevel();
  bb::Routine CreateCrate(const bb::Template* first, int firstCount, const bb::Template* second, int secondCount);
  bb::Routine CreateEnemy(const bb::Template* first, int firstCount, const bb::Template* second, int secondCount);
  void OnEnemyDie();
  void OnSpiderDie() {}
  void CheckIfPassLevel();
  void RecycleObjs();
  static float Round(float v);
  void CanMoveAndShoot();
  void CanNotMoveAndShoot();

  // Panels (tovo_game_ui_panels.cpp).
  bb::Routine ShowPassLevelUI();
  void OnClickClosePassLevelInfoBtn();
  bb::Routine ShowWinUI();
  void OnPlayerDie();
  void PlayerDie();
  bb::Routine ShowGameOverUI();
  void OnClickCloseAddAmmoPanelBtn();
  void OnLookValueChanged(float value);
  void OnSmoothValueChanged(float value);
  void OnShowLowHealthUI();
  void OnShowAddHealthUI();

  // Plug-in points for the weapon offer and the continue after death.
  void StartWeaponOffer();
  void StartContinueFlow();

 private:
  // Index of a free crate node, or -1 when every node is taken.
  int ChooseCrateNode();
  void PlaceCrates(const bb::Template* t, int count);
  void ShowKillTexts();
  bb::EventToken playerDiedToken_ = 0;
  bool crateNodesExhausted_ = false;
};

// Stars and the map-unlock code written when `level` is passed on `map`
// (the win on "Center" is written by the pass check, not here).
void RecordLevelPassStars(const std::string& map, int level);
