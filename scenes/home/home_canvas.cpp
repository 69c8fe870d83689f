/*
 * Builds the widget tree of the home screen under a single "homeUI" canvas and hands its buttons,
 * labels and panels to the Tovo_HomeUI on the root. BuildHomeCanvas lays out the main screen
 * first, then calls one builder for each panel, and each builder stores its widgets in the
 * controller's fields. No clicks are handled here: the controller finds its widgets through those
 * fields, so a widget left unassigned is out of its reach. Label takes a text key such as
 * "Home.Play", while FixedLabel takes the text itself, for times and language names.
 */
#include "game/ads/my_icon_ad.h"
#include "game/ads/my_video_ad.h"
#include "game/home/language_setting.h"
#include "game/home/tovo_home_ui.h"
#include "game/util/bg_resize.h"
#include "game/util/gradient_ani.h"
#include "platform/engine/audio/audio_synth.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/ui_gradient.h"
#include "scenes/home/home_motion.h"
#include "scenes/home/home_parts.h"
#include "scenes/home/home_widgets.h"
#include "scenes/options_ui.h"
#include "scenes/promo/promo_templates.h"

using namespace bb;
using namespace home_widgets;

namespace {

using ui_style::Role;

// A bundle for returning one map card's widgets. The pointers are borrowed from the scene's
// objects, and lock is null for a card built open.
struct MapWidgets {
  Button* button;
  Image* stars[3];
  GameObject* lock;
};

// The prefix names the widgets: "part1Level2" gives "part1Level2Btn", "part1Level2Star1" to
// "part1Level2Star3" and, for a locked map, "part1Level2LockObj".
MapWidgets MakeMap(const std::string& prefix, Transform* parent, const std::string& nameKey, Vector2 position,
                   bool locked) {
  // The braces set each pointer to null, which is what an open map returns as its lock.
  MapWidgets m{};
  m.button = MakeButton(prefix + "Btn", parent, "", {300, 260}, position, Role::Quiet);
  ui_style::DressCard(m.button->GetComponent<Image>(), ui_style::FaceColor(Role::Quiet));
  scene_widgets::MirrorForRightToLeft(m.button->gameObject());  // stars fill from the right
  Transform* b = m.button->transform();
  ui_style::DressTitle(Label("mapName", b, nameKey, 26, {280, 50}, {0, 90}));
  for (int i = 0; i < 3; ++i) {
    // The three stars stand at x -60, 0 and 60, named from 1 while the array counts from 0.
    m.stars[i] = Star(prefix + "Star" + std::to_string(i + 1), b, {-60.0f + 60.0f * i, -80}, kStarEmptySprite);
    home_motion::TwinkleStar(m.stars[i]->gameObject());
    // Stars of a locked map are built and stored all the same, only hidden, so opening the map
    // later needs no new widgets.
    if (locked) m.stars[i]->gameObject()->SetActive(false);
  }
  if (locked) {
    // Shade, icon and word all hang under this one object, which is as large as the card, so
    // hiding it clears the whole lock at once.
    m.lock = Widget(prefix + "LockObj", b, {300, 260});
    auto* shade = ui_style::DressCard(m.lock->AddComponent<Image>(), ui_style::kShade);
    shade->raycastTarget = false;  // the button still hears the tap and ignores it while locked
    ui_style::IconAt(m.lock->transform(), "lock", 72, {0, 10}, ui_style::kAccent);
    ui_style::DressBody(Label("label", m.lock->transform(), "Home.Locked", 28, {280, 50}, {0, -70}));
  }
  return m;
}

// Fills the map panel with the three cards of part 1 and copies their widgets into the
// controller's separate fields.
void BuildMapPanel(Tovo_HomeUI& ui, Transform* root) {
  GameObject* mapUI = Panel("mapUI", root, true, {1060, 480});
  ui.mapUI = mapUI;
  GameObject* part1UI = Widget("part1UI", ui_style::ContentOf(mapUI), {1100, 500});
  // Starts hidden inside mapUI, so the cards appear only when both objects are active.
  part1UI->SetActive(false);
  ui.part1UI = part1UI;
  scene_widgets::MirrorForRightToLeft(part1UI);  // map 1 on the right
  Transform* p = part1UI->transform();
  // Also follows a language change while the panel is up.
  ui.part1TopName = ui_style::DressTitle(Label("part1TopName", p, "Home.Part1Name", 40, {600, 70}, {0, 200}));
  // Cards 300 wide placed 360 apart leave gaps of 60. Only the first map is built open, so it has
  // no lock to store below.
  MapWidgets m1 = MakeMap("part1Level1", p, "Home.MapMazeWall", {-360, -20}, false);
  MapWidgets m2 = MakeMap("part1Level2", p, "Home.MapBridge", {0, -20}, true);
  MapWidgets m3 = MakeMap("part1Level3", p, "Home.MapCenter", {360, -20}, true);
  ui.part1Level1Btn = m1.button;
  ui.part1Level1Star1 = m1.stars[0];
  ui.part1Level1Star2 = m1.stars[1];
  ui.part1Level1Star3 = m1.stars[2];
  ui.part1Level2Btn = m2.button;
  ui.part1Level2Star1 = m2.stars[0];
  ui.part1Level2Star2 = m2.stars[1];
  ui.part1Level2Star3 = m2.stars[2];
  ui.part1Level2LockObj = m2.lock;
  ui.part1Level3Btn = m3.button;
  ui.part1Level3Star1 = m3.stars[0];
  ui.part1Level3Star2 = m3.stars[1];
  ui.part1Level3Star3 = m3.stars[2];
  ui.part1Level3LockObj = m3.lock;
}

// One panel with two faces: the offer to watch a video and the running ad-free time. Hiding a face
// hides its children, so each has its own close button and time text, while closeNoAdsBtn3 belongs
// to the panel and stays with either face.
void BuildNoAdsPanel(Tovo_HomeUI& ui, Transform* root) {
  GameObject* noAdsUI = Panel("noAdsUI", root, true, {1000, 580});
  ui.noAdsUI = noAdsUI;
  Transform* n = ui_style::ContentOf(noAdsUI);
  scene_widgets::MirrorForRightToLeft(n->gameObject());
  ui_style::DressTitle(Label("title", n, "Home.NoAdsTitle", 40, {600, 70}, {0, 230}));
  ui.closeNoAdsBtn3 = MakeButton("closeNoAdsBtn3", n, "Home.Close", {140, 60}, {410, 230}, Role::Quiet);

  GameObject* offer = Widget("showAdsPanel", n, {900, 400});
  ui.showAdsPanel = offer;
  Label("offer", offer->transform(), "Home.NoAdsOffer", 28, {800, 60}, {0, 100});
  // Starts blank; the text is written later through the controller's field.
  ui.noAdsTimeText = FixedLabel("noAdsTimeText", offer->transform(), "", 44, {200, 70}, {0, 30});
  ui.videoRemoveAdsBtn =
      MakeButton("videoRemoveAdsBtn", offer->transform(), "Home.WatchVideo", {280, 80}, {0, -70}, Role::Reward);
  ui_style::AddIcon(ui.videoRemoveAdsBtn.get(), "video", 38);
  ui.noAdsTimeText->color = ui_style::kAccent;
  ui.closeNoAdsBtn = MakeButton("closeNoAdsBtn", offer->transform(), "Home.Close", {200, 70}, {0, -170}, Role::Quiet);

  GameObject* running = Widget("noAdsPanel", n, {900, 400});
  // The offer is the face that shows at first. Code that switches faces has to turn one off and
  // the other on.
  running->SetActive(false);
  ui.noAdsPanel = running;
  Label("running", running->transform(), "Home.NoAdsRunning", 28, {800, 60}, {0, 100});
  ui.noAdsTimeText2 = FixedLabel("noAdsTimeText2", running->transform(), "", 44, {200, 70}, {0, 30});
  ui.noAdsUILeftTimeText = FixedLabel("noAdsUILeftTimeText", running->transform(), "", 30, {500, 60}, {0, -50});
  ui.noAdsTimeText2->color = ui_style::kAccent;
  ui.closeNoAdsBtn2 =
      MakeButton("closeNoAdsBtn2", running->transform(), "Home.Close", {200, 70}, {0, -170}, Role::Quiet);

  // Hangs on the panel's content and not on a face, so it can show whichever face is up.
  GameObject* tips = Widget("videoNotReadyTipsUI", n, {700, 90}, {0, -280});
  ui_style::DressFace(tips->AddComponent<Image>(), ui_style::kStrip);
  Label("label", tips->transform(), "Game.Video", 24, {680, 80});
  tips->SetActive(false);
  ui.videoNotReadyTipsUI = tips;
}

// Each language button shows the language's own name, the same in every language.
struct LanguageButton {
  // A pointer to a member of LanguageSetting, which lets one loop fill eighteen different fields.
  Ref<Button> LanguageSetting::*field;
  const char* name;
  // Shown as it stands, never looked up as a text key.
  const char* label;
};
// Table order is screen order, six buttons to a row, so a row inserted in the middle shifts the
// buttons after it. The eighteen entries fill three rows exactly.
constexpr LanguageButton kLanguageButtons[] = {
    {&LanguageSetting::englishBtn, "englishBtn", "English"},
    {&LanguageSetting::persianBtn, "persianBtn", "فارسی"},
    {&LanguageSetting::russianBtn, "russianBtn", "Русский"},
    {&LanguageSetting::spanishBtn, "spanishBtn", "Español"},
    {&LanguageSetting::uzbekBtn, "uzbekBtn", "Oʻzbekcha"},
    {&LanguageSetting::turkishBtn, "turkishBtn", "Türkçe"},
    {&LanguageSetting::arabicBtn, "arabicBtn", "العربية"},
    {&LanguageSetting::frenchBtn, "frenchBtn", "Français"},
    {&LanguageSetting::indonesianBtn, "indonesianBtn", "Bahasa Indonesia"},
    {&LanguageSetting::ukrainianBtn, "ukrainianBtn", "Українська"},
    {&LanguageSetting::vietnameseBtn, "vietnameseBtn", "Tiếng Việt"},
    {&LanguageSetting::thailandBtn, "thailandBtn", "ไทย"},
    {&LanguageSetting::portugueseBtn, "portugueseBtn", "Português"},
    {&LanguageSetting::japaneseBtn, "japaneseBtn", "日本語"},
    {&LanguageSetting::koreanBtn, "koreanBtn", "한국어"},
    {&LanguageSetting::chineseSimBtn, "chineseSimBtn", "简体中文"},
    {&LanguageSetting::chineseTraBtn, "chineseTraBtn", "繁體中文"},
    {&LanguageSetting::germanBtn, "germanBtn", "Deutsch"},
};

void BuildSettings(Tovo_HomeUI& ui, Transform* root) {
  GameObject* settingUI = Panel("settingUI", root, true, {1060, 600});
  ui.settingUI = settingUI;
  Transform* s = ui_style::ContentOf(settingUI);
  ui_style::DressTitle(Label("title", s, "Home.Settings", 40, {600, 60}, {0, 255}));
  ui_style::DressBody(Label("languageTitle", s, "Home.Language", 28, {600, 44}, {0, 203}));
  // The LanguageSetting component sits on the list widget itself, and the loop below fills its
  // fields.
  auto* list = Widget("languageList", s, {1100, 420}, {0, 0})->AddComponent<LanguageSetting>();
  scene_widgets::MirrorForRightToLeft(list->gameObject());
  int i = 0;
  for (const LanguageButton& b : kLanguageButtons) {
    // The remainder picks the column and the whole-number division the row. French, at i = 7,
    // lands in column 1 of row 1, at x -261 and y 50; German, at i = 17, ends the grid at x 435
    // and y -50. A nineteenth entry would open a row at y -150, whose lower edge at -190 just
    // meets the top of the close button.
    Vector2 at{-435.0f + 174.0f * static_cast<float>(i % 6), 150.0f - 100.0f * static_cast<float>(i / 6)};
    // The button gets no text key of its own; the fixed label added next carries the name. A width
    // of 166 on a step of 174 leaves 8 between neighbours.
    Button* button = MakeButton(b.name, list->transform(), "", {166, 80}, at, Role::Light);
    FixedLabel("label", button->transform(), b.label, 22, {166, 80})->color = ui_style::kDark;
    list->*b.field = button;
    ++i;
  }
  ui.settingCloseBtn = MakeButton("settingCloseBtn", s, "Home.Close", {200, 70}, {130, -225}, Role::Quiet);
  // Controls, sound and screen: a panel of their own over the settings.
  Button* options = MakeOptionsButton("optionsBtn", s, "Options.Open", -130, -225);
  // Built under the canvas root, not under the settings content, so it does not depend on the
  // settings panel staying active.
  BuildOptionsPanel(root, options, true);
}

// Yes is given no role and so takes MakeButton's default look, while No is set to the quiet one.
void BuildExitDialog(Tovo_HomeUI& ui, Transform* root) {
  GameObject* exitUI = Panel("exitUI", root, true, {760, 380});
  ui.exitUI = exitUI;
  Transform* e = ui_style::ContentOf(exitUI);
  scene_widgets::MirrorForRightToLeft(e->gameObject());
  ui_style::DressTitle(Label("title", e, "Home.ExitTitle", 40, {700, 80}, {0, 80}));
  ui.exitYesBtn = MakeButton("exitYesBtn", e, "Home.Yes", {200, 70}, {-140, -60});
  ui.exitNoBtn = MakeButton("exitNoBtn", e, "Home.No", {200, 70}, {140, -60}, Role::Quiet);
}

}  // namespace

// Each call creates another complete tree, so call it once per scene. The returned controller
// lives on the canvas root, which owns it.
Tovo_HomeUI* BuildHomeCanvas() {
  GameObject* root = GameObject::Create("homeUI");
  root->AddComponent<RectTransform>()->Stretch();
  auto* canvas = root->AddComponent<Canvas>();
  // Sizes and positions below are in units of this 1280 by 720 layout, not in screen pixels.
  canvas->referenceResolution = {1280, 720};
  auto* ui = root->AddComponent<Tovo_HomeUI>();
  scene_widgets::MirrorForRightToLeft(root);  // the corner buttons swap sides
  Transform* r = root->transform();
  // The controller gets both sprite names so it can fill or empty a star; the cards start with the
  // empty one.
  ui->starTex = kStarSprite;
  ui->starEmptyTex = kStarEmptySprite;
  ui->homeBGSound = AudioSynth::UnlockJingle();
  ui->buttonSound = AudioSynth::Click();

  // Kept above the banner strip along the bottom at any screen shape.
  Button* play = MakeButton("playBtn", r, "Home.Play", {300, 100}, {0, 110}, Role::Go);
  // Anchored to the middle of the bottom edge. Centred at 110 and 100 high, the button leaves 60
  // units free beneath it.
  scene_widgets::AnchorTo(play->gameObject(), {0.5f, 0});
  // The label is a child found by name. If there is none, the button simply keeps its usual text
  // size.
  if (Transform* label = play->transform()->Find("label")) label->GetComponent<Text>()->fontSize = 34;
  ui->playBtn = play;
  // A child of the play button, so it moves and hides with it. Its lower edge is 55 above the
  // button's centre, just clear of the button's top at 50.
  GameObject* tips =
      ui_style::DressReadOut(Label("playBtnTips", play->transform(), "Home.PlayTips", 26, {360, 50}, {0, 80}))
          ->gameObject();
  ui->playBtnTips = tips;
  home_motion::PulseHint(tips);

  // The corner buttons keep to their corners, so a narrow or a wide window never cuts them.
  Button* noAds = MakeButton("noAdsBtn", r, "Home.NoAds", {200, 70}, {120, -60});
  // Anchored to the top left corner: the offset leaves 20 units to the left edge and 25 to the
  // top.
  scene_widgets::AnchorTo(noAds->gameObject(), {0, 1});
  ui->noAdsBtn = noAds;
  ui->noAdsBtnLeftTimeText = FixedLabel("noAdsBtnLeftTimeText", noAds->transform(), "", 20, {200, 40}, {0, -55});
  ui->settingBtn = MakeButton("settingBtn", r, "Home.Settings", {200, 70}, {-120, -60});
  ui->shareBtn = MakeButton("shareBtn", r, "Home.Share", {200, 70}, {-120, -150});
  ui->homeRateBtn = MakeButton("homeRateBtn", r, "Home.Rate", {200, 70}, {-120, -240});
  Button* update = MakeButton("updateBtn", r, "Home.Update", {200, 70}, {-120, -330}, Role::Go);
  // These four hang from the top right corner in steps of 90, which leaves 20 between buttons 70
  // high. The update button comes through its local pointer because its field is not assigned yet.
  for (Button* b : {ui->settingBtn.get(), ui->shareBtn.get(), ui->homeRateBtn.get(), update})
    scene_widgets::AnchorTo(b->gameObject(), {1, 1});
  // Starts hidden. It is the lowest of the column, so its absence leaves no gap.
  update->gameObject()->SetActive(false);
  ui->updateBtn = update;

  // Self-promotion: the icon under the no-ads button, the video panel over the main screen.
  if (GameObject* icon = InstantiatePromo(kMyIconADTemplateName, r)) ui->myIconAD = icon->GetComponent<MyIconAD>();
  // Both promotions are optional: when no object comes back, the controller's field stays unset,
  // so its users must allow for that.
  if (GameObject* video = InstantiatePromo(kMyVideoADTemplateName, r)) ui->myVideoAD = video->GetComponent<MyVideoAD>();

  BuildMapPanel(*ui, r);
  GameObject* loading = Panel("loadingUI", r);
  loading->GetComponent<Image>()->color = ui_style::kScreen;
  // Its backdrop covers any screen shape (cut, never stretched) and its colours turn while it is up.
  GameObject* backdrop = GameObject::Create("loadingBG", loading->transform());
  backdrop->AddComponent<RectTransform>();
  backdrop->AddComponent<Image>()->raycastTarget = false;
  auto* fit = backdrop->AddComponent<BGResize>();
  // The canvas root is the area to cover. At 1280 by 720 a 2:1 picture has to grow to 1440 by 720,
  // losing 80 at each side.
  fit->canvas = root->GetComponent<RectTransform>();
  fit->imgW = 1024;  // the backdrop picture's shape, 2:1
  fit->imgH = 512;
  auto* gradient = backdrop->AddComponent<UIGradient>();
  gradient->color1 = Color{0.1f, 0.12f, 0.24f, 1};
  gradient->color2 = Color{0.22f, 0.06f, 0.14f, 1};
  backdrop->AddComponent<GradientAni>();
  // Label and spinner are created after the backdrop, so they follow it among the siblings and are
  // drawn in front.
  Label("label", loading->transform(), "Home.Loading", 40, {600, 80});
  home_motion::LoadingSpinner(loading->transform(), {0, -110});
  ui->loadingUI = loading;
  BuildNoAdsPanel(*ui, r);
  BuildSettings(*ui, r);
  BuildExitDialog(*ui, r);
  return ui;
}
