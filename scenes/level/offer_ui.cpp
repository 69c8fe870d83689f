#include "scenes/level/offer_ui.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/level/tovo_game_ui.h"
#include "platform/engine/audio/audio_synth.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/screen.h"
#include "scenes/level/gun_models.h"
#include "scenes/level/key_hint_ui.h"
#include "scenes/scene_widgets.h"
#include "scenes/ui_style.h"

using namespace bb;

namespace {
constexpr float kModelDistance = 1.2f;  // metres in front of the camera
// Light enough behind the guns' dark steel, with a darker band for the name.
const Color kSlotColor{0.55f, 0.6f, 0.68f, 0.95f};
const Color kNameBand{0.12f, 0.14f, 0.18f, 0.9f};
const Color kGift = ui_style::FaceColor(ui_style::Role::Gift);
const Color kVideo = ui_style::FaceColor(ui_style::Role::Reward);
const Color kTaken = ui_style::FaceColor(ui_style::Role::Go);

using scene_widgets::Widget;

Text* Label(const std::string& name, Transform* parent, const std::string& text, Vector2 position, int size = 22,
            Vector2 box = {220, 40}) {
  auto* t = Widget(name, parent, box, position)->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  return t;
}

// A coloured badge on a slot; hidden until the offer shows it.
// `key` names its word in the localization table; a key-less badge shows `fixed`.
GameObject* Badge(const std::string& name, Transform* parent, const std::string& key, Color color, Vector2 at,
                  Vector2 size = {220, 40}, const std::string& fixed = "") {
  GameObject* go = Widget(name, parent, size, at);
  auto* image = ui_style::DressFace(go->AddComponent<Image>(), color);
  image->raycastTarget = false;
  Text* label = Label("label", go->transform(), fixed, {0, 0}, 18, size);
  if (color.r + color.g > 1.5f) label->color = ui_style::kDark;  // dark words on the gold face
  if (!key.empty()) scene_widgets::Localize(label, key);
  go->SetActive(false);
  return go;
}

// The video picture at the left end of a badge `width` wide; its word moves right to make room.
void VideoIcon(GameObject* badge, float width) {
  if (Transform* label = badge->transform()->Find("label")) {
    label->GetComponent<RectTransform>()->anchoredPosition.x += 14;
    label->GetComponent<RectTransform>()->sizeDelta.x -= 28;
  }
  ui_style::IconAt(badge->transform(), "video", 24, {-width * 0.5f + 20, 0}, ui_style::kBody);
}

// An ammunition slot's face along its bottom: the word on the left, the amount on the right.
// The word keeps to the left 130 points, the amount (added by the caller) to the right.
GameObject* WideBadge(const std::string& name, Transform* parent, const std::string& key, Color color) {
  GameObject* go = scene_widgets::MirrorForRightToLeft(Badge(name, parent, key, color, {0, -130}, {260, 44}));
  if (Transform* label = go->transform()->Find("label")) {
    auto* rt = label->GetComponent<RectTransform>();
    rt->anchoredPosition = {-60, 0};
    rt->sizeDelta = {130, 44};
    label->GetComponent<Text>()->fontSize = 22;
  }
  return go;
}

Button* SlotButton(const std::string& name, Transform* parent, Vector2 at) {
  GameObject* go = Widget(name, parent, {300, 320}, at);
  auto* b = go->AddComponent<Button>();
  ui_style::DressButton(b, ui_style::Role::Light);
  ui_style::DressCard(b->GetComponent<Image>(), kSlotColor);
  return b;
}

// The models are 3-D shapes in front of the player's camera, drawn over the interface; each
// point follows its slot (see OfferModelsFollowPanel). Side view, muzzle to the right.
Transform* ModelPoint(const std::string& name, Transform* models) {
  GameObject* go = GameObject::Create(name, models);
  go->transform()->SetLocalPosition({0, 0, kModelDistance});
  go->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  return go->transform();
}

// Shows the offer's 3-D models only while the panel is up, and keeps each model point in front of
// its slot's picture area at any screen shape, sized to the slot.
class OfferModelsFollowPanel : public Component {
 public:
  Ref<GameObject> panel;
  Ref<GameObject> models;
  struct Pair {
    Ref<Transform> point;
    Ref<RectTransform> area;  // the slot's picture area
  };
  std::vector<Pair> pairs;

  void LateUpdate() override {
    const bool on = panel && panel->activeInHierarchy();
    if (models && models->activeSelf() != on) models->SetActive(on);
    if (on) Place();
  }

 private:
  void Place() {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    auto* camera = transform()->parent() ? transform()->parent()->GetComponent<Camera>() : nullptr;
    if (w <= 0 || h <= 0) return;
    const float fov = camera ? camera->fieldOfView : 60.0f;
    // Half the view's height, in metres, at the models' distance.
    const float halfH = kModelDistance * std::tan(fov * 0.5f * Mathf::Deg2Rad);
    const float halfW = halfH * w / h;
    for (Pair& p : pairs) {
      if (!p.point || !p.area) continue;
      const Rect r = p.area->GetScreenRect();
      const Vector2 c = r.center();
      p.point->SetLocalPosition({(c.x / w * 2 - 1) * halfW, (c.y / h * 2 - 1) * halfH, kModelDistance});
      // The longest gun model (the machine gun, stock to muzzle) is about 1.1 m and the tallest 0.35 m:
      // fit both into the area.
      const float widthM = r.width / w * 2 * halfW, heightM = r.height / h * 2 * halfH;
      const float scale = std::min(widthM * 0.9f / 1.1f, heightM * 0.9f / 0.35f);
      p.point->SetLocalScale(Vector3::one() * scale);
    }
  }
};

// The slot's face before its gun is drawn: a big "?" that gives way to the model.
class MysteryFace : public Component {
 public:
  const bool* drawn = nullptr;
  Ref<GameObject> face;
  void LateUpdate() override {
    const bool show = drawn && !*drawn;
    if (face && face->activeSelf() != show) face->SetActive(show);
  }
};

// The area of a slot the gun model stands in, above the name band.
RectTransform* PictureArea(Transform* slot) {
  GameObject* go = Widget("modelArea", slot, {280, 190}, {0, 20});
  return go->GetComponent<RectTransform>();
}

// The band at the bottom of a slot that carries its name.
void NameBand(Transform* slot, float y) {
  GameObject* band = Widget("nameBand", slot, {284, 56}, {0, y});
  auto* image = ui_style::DressFace(band->AddComponent<Image>(), kNameBand);
  image->raycastTarget = false;
}

void BuildWeaponSection(Tovo_GameUI& ui, Transform* panel, Transform* models, OfferModelsFollowPanel& follow) {
  GameObject* root = Widget("chooseWeaponRoot", panel, {1280, 720}, {0, 0});
  ui.chooseWeaponRoot = root;
  scene_widgets::MirrorForRightToLeft(root);
  ui_style::DressTitle(
      scene_widgets::Localize(Label("title", root->transform(), "", {0, 280}, 36, {800, 56}), "Offer.ChooseGuns"));
  const char* letters[] = {"A", "B", "C"};
  Ref<Button>* buttons[] = {&ui.chooseWeaponABtn, &ui.chooseWeaponBBtn, &ui.chooseWeaponCBtn};
  Ref<GameObject>* videos[] = {&ui.chooseWeaponVideoA, &ui.chooseWeaponVideoB, &ui.chooseWeaponVideoC};
  Ref<Text>* texts[] = {&ui.chooseWeaponAText, &ui.chooseWeaponBText, &ui.chooseWeaponCText};
  Ref<Transform>* points[] = {&ui.WeaponAPoint, &ui.WeaponBPoint, &ui.WeaponCPoint};
  const bool* drawn[] = {&ui.hasGetWeaponA, &ui.hasGetWeaponB, &ui.hasGetWeaponC};
  for (int i = 0; i < 3; ++i) {
    const std::string l = letters[i];
    Button* slot = SlotButton("chooseWeapon" + l + "Btn", root->transform(), {-340.0f + 340.0f * i, 0});
    *buttons[i] = slot;
    *points[i] = ModelPoint("Weapon" + l + "Point", models);
    follow.pairs.push_back({*points[i], PictureArea(slot->transform())});
    Text* mystery = Label("mysteryFace", slot->transform(), "?", {0, 20}, 120, {200, 160});
    mystery->color = Color{1, 1, 1, 0.9f};
    mystery->raycastTarget = false;
    auto* face = slot->gameObject()->AddComponent<MysteryFace>();
    face->drawn = drawn[i];
    face->face = mystery->gameObject();
    NameBand(slot->transform(), -128);
    *texts[i] = scene_widgets::Localize(
        Label("chooseWeapon" + l + "Text", slot->transform(), "", {0, -128}, 24, {290, 50}), "Offer.TapToDraw");
    // Across the top of the slot, so a slot that needs a video says so before it is tapped.
    *videos[i] = Badge("chooseWeaponVideo" + l, slot->transform(), "Home.WatchVideo", kVideo, {0, 132});
    VideoIcon(videos[i]->get(), 220);
  }
}

void BuildBulletSection(Tovo_GameUI& ui, Transform* panel, Transform* models, OfferModelsFollowPanel& follow) {
  GameObject* root = Widget("chooseBulletRoot", panel, {1280, 720}, {0, 0});
  ui.chooseBulletRoot = root;
  scene_widgets::MirrorForRightToLeft(root);
  ui_style::DressTitle(
      scene_widgets::Localize(Label("title", root->transform(), "", {0, 280}, 36, {800, 56}), "Offer.ChooseAmmo"));
  const char* letters[] = {"A", "B", "C"};
  Ref<Button>* buttons[] = {&ui.chooseBulletABtn, &ui.chooseBulletBBtn, &ui.chooseBulletCBtn};
  Ref<Transform>* points[] = {&ui.addBulletWeaponAPoint, &ui.addBulletWeaponBPoint, &ui.addBulletWeaponCPoint};
  Ref<Text>* texts[] = {&ui.chooseBulletAText, &ui.chooseBulletBText, &ui.chooseBulletCText};
  Ref<Text>* rewarded[] = {&ui.addBulletA1Count, &ui.addBulletB1Count, &ui.addBulletC1Count};
  Ref<Text>* free[] = {&ui.addBulletA2Count, &ui.addBulletB2Count, &ui.addBulletC2Count};
  Ref<GameObject>* gifts[] = {&ui.chooseBulletAGiftObj, &ui.chooseBulletBGiftObj, &ui.chooseBulletCGiftObj};
  Ref<GameObject>* taken[] = {&ui.freeAddBulletA, &ui.freeAddBulletB, &ui.freeAddBulletC};
  Ref<GameObject>* videos[] = {&ui.chooseBulletVideoA, &ui.chooseBulletVideoB, &ui.chooseBulletVideoC};
  Ref<GameObject>* markers[] = {&ui.videoADA, &ui.videoADB, &ui.videoADC};
  for (int i = 0; i < 3; ++i) {
    const std::string l = letters[i];
    Button* slot = SlotButton("chooseBullet" + l + "Btn", root->transform(), {-340.0f + 340.0f * i, 0});
    slot->gameObject()->SetActive(false);
    *buttons[i] = slot;
    *points[i] = ModelPoint("addBulletWeapon" + l + "Point", models);
    follow.pairs.push_back({*points[i], PictureArea(slot->transform())});
    NameBand(slot->transform(), -78);
    *texts[i] = Label("chooseBullet" + l + "Text", slot->transform(), "", {0, -78}, 24, {290, 50});
    // The gift face carries the free amount, the video face the rewarded one: "Free  + 30".
    GameObject* gift = WideBadge("chooseBullet" + l + "GiftObj", slot->transform(), "Offer.Free", kGift);
    *free[i] = Label("addBullet" + l + "2Count", gift->transform(), "", {65, 0}, 24, {100, 40});
    (*free[i])->color = Color{0.1f, 0.1f, 0.1f, 1};
    *gifts[i] = gift;
    GameObject* video = WideBadge("chooseBulletVideo" + l, slot->transform(), "Offer.Video", kVideo);
    *rewarded[i] = Label("addBullet" + l + "1Count", video->transform(), "", {65, 0}, 24, {100, 40});
    *videos[i] = video;
    // A small video tag on the video face's corner: a picture, the same in every language.
    *markers[i] = Badge("videoAD" + l, video->transform(), "", Color{0.5f, 0.1f, 0.08f, 1}, {112, 20}, {40, 26});
    ui_style::IconAt(markers[i]->get()->transform(), "video", 22, {0, 0}, ui_style::kBody);
    markers[i]->get()->SetActive(true);
    *taken[i] = WideBadge("freeAddBullet" + l, slot->transform(), "Offer.Taken", kTaken);
    if (Transform* label = taken[i]->get()->transform()->Find("label")) {
      label->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
      label->GetComponent<RectTransform>()->sizeDelta = {250, 44};
    }
  }
}

// Shifts a model's parts so their box is centred on the model's origin: the slot's point then sits
// in the middle of the gun, not at its grip.
void CentreParts(Transform* model) {
  Vector3 lo = Vector3::one() * 1e9f, hi = Vector3::one() * -1e9f;
  for (Transform* part : model->children()) {
    const auto* mesh = part->GetComponent<MeshRenderer>();
    const float halfY = mesh && mesh->primitive == PrimitiveType::Cylinder ? 1.0f : 0.5f;  // cylinders are 2 tall
    const Vector3 s = part->localScale();
    for (int corner = 0; corner < 8; ++corner) {
      const Vector3 c{(corner & 1 ? 0.5f : -0.5f) * s.x, (corner & 2 ? halfY : -halfY) * s.y,
                      (corner & 4 ? 0.5f : -0.5f) * s.z};
      const Vector3 p = part->localPosition() + part->localRotation() * c;
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  }
  if (model->children().empty()) return;
  const Vector3 mid = (lo + hi) * 0.5f;
  for (Transform* part : model->children()) part->SetLocalPosition(part->localPosition() - mid);
}

void BuildGunModels(Tovo_GameUI& ui, Transform* models, GameObject* panel) {
  // Hidden until a slot draws the gun: then the model moves into that slot.
  GameObject* holder = GameObject::Create("gunModels", models);
  struct Row {
    Weapons gun;
    const char* name;
    Ref<GameObject>* field;
  };
  const Row rows[] = {
      {Weapons::Deagle, "Deagle_1", &ui.Deagle_1},
      {Weapons::AK47, "AK47_2", &ui.AK47_2},
      {Weapons::M4A1, "M4A1_3", &ui.M4A1_3},
      {Weapons::MAC10, "MAC10_4", &ui.MAC10_4},
      {Weapons::P90, "P90_5", &ui.P90_5},
      {Weapons::AUG, "AUG_6", &ui.AUG_6},
      {Weapons::M95, "M95_7", &ui.M95_7},
      {Weapons::Pistol, "Pistol_8", &ui.Pistol_8},
      {Weapons::Revolver, "Revolver_9", &ui.Revolver_9},
      {Weapons::Machinegun, "Machinegun_10", &ui.Machinegun_10},
      {Weapons::AssaultRifle, "Rifle_11", &ui.Rifle_11},
      {Weapons::Shotgun, "Shotgun_12", &ui.Shotgun_12},
  };
  for (const Row& r : rows) {
    GameObject* model = BuildGunModel(r.gun, r.name, holder->transform());
    CentreParts(model->transform());
    // Pictures of the panel: drawn over its dimmed backdrop and slots, never cut by a wall.
    for (MeshRenderer* m : model->GetComponentsInChildren<MeshRenderer>(true)) m->overWidget = panel;
    model->SetActive(false);
    *r.field = model;
  }
}
}  // namespace

void BuildOfferUI(Tovo_GameUI& ui, Transform* canvasRoot, Transform* hud, Transform* camera) {
  GameObject* panel = GameObject::Create("chooseWeaponUI", canvasRoot);
  panel->AddComponent<RectTransform>()->Stretch();
  panel->AddComponent<Image>()->color = ui_style::kBackdrop;
  ui.chooseWeaponUI = panel;
  GameObject* follower = GameObject::Create("offerModelsRoot", camera ? camera : canvasRoot);
  GameObject* models = GameObject::Create("offerModels", follower->transform());
  auto* follow = follower->AddComponent<OfferModelsFollowPanel>();
  follow->panel = panel;
  follow->models = models;
  models->SetActive(false);
  BuildWeaponSection(ui, panel->transform(), models->transform(), *follow);
  BuildBulletSection(ui, panel->transform(), models->transform(), *follow);
  BuildGunModels(ui, models->transform(), panel);
  // On the panel itself, so it also closes the ammunition section; above the banner's strip.
  GameObject* close = Widget("CloseChooseWeaponBtn", panel->transform(), {220, 70}, {0, -225});
  auto* closeBtn = close->AddComponent<Button>();
  scene_widgets::Localize(Label("label", close->transform(), "", {0, 0}, 22, {210, 66}), "Home.Close");
  ui_style::DressButton(closeBtn, ui_style::Role::Go);
  close->SetActive(false);
  ui.CloseChooseWeaponBtn = closeBtn;
  panel->SetActive(false);
  ui.gunPickUp = AudioSynth::PickUp();

  if (hud) {
    // Above Reload in the bottom-right block of gun buttons.
    GameObject* add = Widget("addBulletBtn", hud, {160, 60}, {-280, 185});
    auto* addRt = add->GetComponent<RectTransform>();
    addRt->anchorMin = addRt->anchorMax = Vector2{1, 0};
    auto* b = add->AddComponent<Button>();
    scene_widgets::Localize(Label("label", add->transform(), "", {0, 0}, 22, {150, 56}), "Game.AddAmmo");
    ui_style::DressButton(b, ui_style::Role::Gift);
    ui_style::AddIcon(b, "ammo", 24);
    AddKeyHint(b, KeyAction::Ammo, "LB");
    add->SetActive(false);
    ui.addBulletBtn = b;
  }

  // Tips above everything, not catching touches; between the panels' titles and their contents, and
  // narrow enough to pass the window's round mini-map on a 5:4 screen.
  GameObject* tips = Widget("tipsUI", canvasRoot, {600, 60}, {0, 205});
  auto* tipsImage = ui_style::DressFace(tips->AddComponent<Image>(), ui_style::kStrip);
  tipsImage->raycastTarget = false;
  // Two lines of text: the "no video" tip takes two in most languages.
  ui.tipsText = Label("tipsText", tips->transform(), "", {0, 0}, 26, {580, 56});
  tips->SetActive(false);
  ui.tipsUI = tips;
}
