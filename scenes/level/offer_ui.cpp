#include "scenes/level/offer_ui.h"

#include <string>

#include "game/level/tovo_game_ui.h"
#include "platform/engine/audio/audio_synth.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "scenes/level/gun_models.h"

using namespace bb;

namespace {
const Color kSlotColor{0.18f, 0.2f, 0.26f, 0.35f};
const Color kGift{0.95f, 0.75f, 0.15f, 1};
const Color kVideo{0.85f, 0.2f, 0.2f, 1};
const Color kTaken{0.3f, 0.75f, 0.35f, 1};

GameObject* Widget(const std::string& name, Transform* parent, Vector2 size, Vector2 position) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  rt->anchoredPosition = position;
  return go;
}

Text* Label(const std::string& name, Transform* parent, const std::string& text, Vector2 position, int size = 22,
            Vector2 box = {220, 40}) {
  auto* t = Widget(name, parent, box, position)->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  return t;
}

// A coloured badge on a slot; hidden until the offer shows it.
GameObject* Badge(const std::string& name, Transform* parent, const std::string& text, Color color, Vector2 at) {
  GameObject* go = Widget(name, parent, {120, 36}, at);
  auto* image = go->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = false;
  Label("label", go->transform(), text, {0, 0}, 18);
  go->SetActive(false);
  return go;
}

Button* SlotButton(const std::string& name, Transform* parent, Vector2 at) {
  GameObject* go = Widget(name, parent, {300, 340}, at);
  auto* image = go->AddComponent<Image>();
  image->color = kSlotColor;
  auto* b = go->AddComponent<Button>();
  b->targetGraphic = image;
  return b;
}

// The models are 3-D shapes, so their points sit in front of the camera behind
// the slots (left, middle, right); the slots are see-through enough to show them.
Transform* ModelPoint(const std::string& name, Transform* models, int slot) {
  GameObject* go = GameObject::Create(name, models);
  go->transform()->SetLocalPosition({-0.42f + 0.42f * static_cast<float>(slot), 0.08f, 1.2f});
  go->transform()->SetLocalRotation(Quaternion::Euler(0, 90, 0));
  return go->transform();
}

// Shows the offer's 3-D models only while the panel is up.
class OfferModelsFollowPanel : public Component {
 public:
  Ref<GameObject> panel;
  Ref<GameObject> models;
  void LateUpdate() override {
    const bool on = panel && panel->activeInHierarchy();
    if (models && models->activeSelf() != on) models->SetActive(on);
  }
};

void BuildWeaponSection(Tovo_GameUI& ui, Transform* panel, Transform* models) {
  GameObject* root = Widget("chooseWeaponRoot", panel, {1280, 720}, {0, 0});
  ui.chooseWeaponRoot = root;
  Label("title", root->transform(), "Choose your guns", {0, 280}, 36, {800, 56});
  const char* letters[] = {"A", "B", "C"};
  Ref<Button>* buttons[] = {&ui.chooseWeaponABtn, &ui.chooseWeaponBBtn, &ui.chooseWeaponCBtn};
  Ref<GameObject>* videos[] = {&ui.chooseWeaponVideoA, &ui.chooseWeaponVideoB, &ui.chooseWeaponVideoC};
  Ref<Text>* texts[] = {&ui.chooseWeaponAText, &ui.chooseWeaponBText, &ui.chooseWeaponCText};
  Ref<Transform>* points[] = {&ui.WeaponAPoint, &ui.WeaponBPoint, &ui.WeaponCPoint};
  for (int i = 0; i < 3; ++i) {
    const std::string l = letters[i];
    Button* slot = SlotButton("chooseWeapon" + l + "Btn", root->transform(), {-340.0f + 340.0f * i, 0});
    *buttons[i] = slot;
    *points[i] = ModelPoint("Weapon" + l + "Point", models, i);
    *texts[i] = Label("chooseWeapon" + l + "Text", slot->transform(), "?", {0, -120});
    *videos[i] = Badge("chooseWeaponVideo" + l, slot->transform(), "Video", kVideo, {90, 140});
  }
}

void BuildBulletSection(Tovo_GameUI& ui, Transform* panel, Transform* models) {
  GameObject* root = Widget("chooseBulletRoot", panel, {1280, 720}, {0, 0});
  ui.chooseBulletRoot = root;
  Label("title", root->transform(), "Choose your ammunition", {0, 280}, 36, {800, 56});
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
    *points[i] = ModelPoint("addBulletWeapon" + l + "Point", models, i);
    *texts[i] = Label("chooseBullet" + l + "Text", slot->transform(), "", {0, -90});
    // The gift face carries the free amount, the video face the rewarded one.
    GameObject* gift = Badge("chooseBullet" + l + "GiftObj", slot->transform(), "Free", kGift, {0, -140});
    *free[i] = Label("addBullet" + l + "2Count", gift->transform(), "", {0, -30}, 18);
    *gifts[i] = gift;
    GameObject* video = Badge("chooseBulletVideo" + l, slot->transform(), "Video", kVideo, {0, -140});
    *rewarded[i] = Label("addBullet" + l + "1Count", video->transform(), "", {0, -30}, 18);
    *videos[i] = video;
    // A small tag on the video face's corner.
    *markers[i] = Badge("videoAD" + l, video->transform(), "AD", Color{0.5f, 0.06f, 0.06f, 1}, {72, 16});
    if (auto* rt = markers[i]->get()->GetComponent<RectTransform>()) rt->sizeDelta = {40, 22};
    markers[i]->get()->SetActive(true);
    *taken[i] = Badge("freeAddBullet" + l, slot->transform(), "Taken", kTaken, {0, -140});
  }
}

void BuildGunModels(Tovo_GameUI& ui, Transform* models) {
  // Hidden until a slot draws the gun: then the model moves into that slot.
  GameObject* holder = GameObject::Create("gunModels", models);
  struct Row {
    Weapons gun;
    const char* name;
    Ref<GameObject>* field;
  };
  const Row rows[] = {
      {Weapons::Deagle, "Deagle_1", &ui.Deagle_1},           {Weapons::AK47, "AK47_2", &ui.AK47_2},
      {Weapons::M4A1, "M4A1_3", &ui.M4A1_3},                 {Weapons::MAC10, "MAC10_4", &ui.MAC10_4},
      {Weapons::P90, "P90_5", &ui.P90_5},                    {Weapons::AUG, "AUG_6", &ui.AUG_6},
      {Weapons::M95, "M95_7", &ui.M95_7},                    {Weapons::Pistol, "Pistol_8", &ui.Pistol_8},
      {Weapons::Revolver, "Revolver_9", &ui.Revolver_9},     {Weapons::Machinegun, "Machinegun_10", &ui.Machinegun_10},
      {Weapons::AssaultRifle, "Rifle_11", &ui.Rifle_11},     {Weapons::Shotgun, "Shotgun_12", &ui.Shotgun_12},
  };
  for (const Row& r : rows) {
    GameObject* model = BuildGunModel(r.gun, r.name, holder->transform());
    model->transform()->SetLocalScale(Vector3::one() * 0.45f);
    model->SetActive(false);
    *r.field = model;
  }
}
}  // namespace

void BuildOfferUI(Tovo_GameUI& ui, Transform* canvasRoot, Transform* hud, Transform* camera) {
  GameObject* panel = GameObject::Create("chooseWeaponUI", canvasRoot);
  panel->AddComponent<RectTransform>()->Stretch();
  panel->AddComponent<Image>()->color = Color{0, 0, 0, 0.55f};
  ui.chooseWeaponUI = panel;
  GameObject* follower = GameObject::Create("offerModelsRoot", camera ? camera : canvasRoot);
  GameObject* models = GameObject::Create("offerModels", follower->transform());
  auto* follow = follower->AddComponent<OfferModelsFollowPanel>();
  follow->panel = panel;
  follow->models = models;
  models->SetActive(false);
  BuildWeaponSection(ui, panel->transform(), models->transform());
  BuildBulletSection(ui, panel->transform(), models->transform());
  BuildGunModels(ui, models->transform());
  // On the panel itself, so it also closes the ammunition section; above the banner's strip.
  GameObject* close = Widget("CloseChooseWeaponBtn", panel->transform(), {220, 70}, {0, -225});
  auto* closeImage = close->AddComponent<Image>();
  closeImage->color = Color{0.2f, 0.45f, 0.8f, 1};
  auto* closeBtn = close->AddComponent<Button>();
  closeBtn->targetGraphic = closeImage;
  Label("label", close->transform(), "Close", {0, 0});
  close->SetActive(false);
  ui.CloseChooseWeaponBtn = closeBtn;
  panel->SetActive(false);
  ui.gunPickUp = AudioSynth::PickUp();

  if (hud) {
    // Above Reload in the bottom-right block of gun buttons.
    GameObject* add = Widget("addBulletBtn", hud, {160, 60}, {-280, 185});
    auto* addRt = add->GetComponent<RectTransform>();
    addRt->anchorMin = addRt->anchorMax = Vector2{1, 0};
    auto* image = add->AddComponent<Image>();
    image->color = kGift;
    auto* b = add->AddComponent<Button>();
    b->targetGraphic = image;
    Label("label", add->transform(), "+ Ammo", {0, 0});
    add->SetActive(false);
    ui.addBulletBtn = b;
  }

  // Tips above everything, not catching touches.
  GameObject* tips = Widget("tipsUI", canvasRoot, {700, 60}, {0, 200});
  auto* tipsImage = tips->AddComponent<Image>();
  tipsImage->color = Color{0, 0, 0, 0.6f};
  tipsImage->raycastTarget = false;
  ui.tipsText = Label("tipsText", tips->transform(), "", {0, 0}, 26, {680, 50});
  tips->SetActive(false);
  ui.tipsUI = tips;
}
