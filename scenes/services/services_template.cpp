#include "scenes/services/services_template.h"

#include <string>

#include "game/ads/ads.h"
#include "game/ads/my_mediation_ads.h"
#include "game/home/language_manager.h"
#include "game/publisher/anti_addiction_setup.h"
#include "game/publisher/nuvo.h"
#include "game/settings/settings.h"
#include "game/state/save_warning.h"
#include "platform/engine/io/bounded_json.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/canvas.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "scenes/promo/promo_templates.h"
#include "scenes/scene_widgets.h"

using namespace bb;

namespace {

using scene_widgets::Widget;

// A text in the player's language: `key` names it in the localization table.
Text* Label(Transform* parent, const std::string& key, int fontSize, Vector2 size, Vector2 position = {}) {
  GameObject* go = Widget("label", parent, size, position);
  auto* t = go->AddComponent<Text>();
  t->fontSize = fontSize;
  return scene_widgets::Localize(t, key);
}

// A full-screen dimmed panel with its message above its buttons, hidden until its owner shows it.
GameObject* Panel(const std::string& name, Transform* parent, const std::string& key) {
  GameObject* go = GameObject::Create(name, parent);
  go->AddComponent<RectTransform>()->Stretch();
  go->AddComponent<Image>()->color = Color{0, 0, 0, 0.75f};
  Label(go->transform(), key, 26, {900, 220}, {0, 110});
  go->SetActive(false);
  return go;
}

Button* MakeButton(const std::string& name, Transform* parent, const std::string& key, Vector2 position) {
  GameObject* go = Widget(name, parent, {220, 70}, position);
  auto* image = go->AddComponent<Image>();
  image->color = Color{0.2f, 0.45f, 0.8f, 1};
  auto* button = go->AddComponent<Button>();
  button->targetGraphic = image;
  Label(go->transform(), key, 22, {210, 66});
  return button;
}

void ApplyChannelSetting(Nuvo& nuvo) {
  const std::string& name = Settings::Get().channel;
  if (auto channel = ChannelFromName(name))
    nuvo.currentChannel = *channel;
  else
    Debug::LogWarning("Services: unknown channel \"" + LogExcerpt(name) + "\"; using TapTap");
}

void BuildServices(GameObject& root) {
  // Nuvo first: a later copy destroys its object before the facade and the adapter wake.
  auto* nuvo = root.AddComponent<Nuvo>();
  ApplyChannelSetting(*nuvo);
  auto* ads = root.AddComponent<Ads>();
  root.AddComponent<MyMediationAds>();
  // HYKB builds only: the facade starts the login after the consent answer; other channels keep the exit dialog.
  AddAntiAddictionLogin(root);
  nuvo->ads = ads;
  AddSelfPromotion(root);
  // Texts are English until this wakes; it picks the device language once per run.
  nuvo->languageManager = root.AddComponent<LanguageManager>();

  GameObject* canvasGo = GameObject::Create("canvas", root.transform());
  canvasGo->AddComponent<RectTransform>()->Stretch();
  auto* canvas = canvasGo->AddComponent<Canvas>();
  canvas->sortingOrder = 100;  // above every screen of the scenes
  canvas->referenceResolution = {1280, 720};
  Transform* ui = canvasGo->transform();

  GameObject* healthTips = Panel("healthTips", ui, "Services.HealthTips");
  healthTips->GetComponent<Image>()->color = Color{0, 0, 0, 1};
  // The advice is the whole screen: its text sits in the middle, not above buttons.
  if (Transform* label = healthTips->transform()->Find("label"))
    label->GetComponent<RectTransform>()->anchoredPosition = {0, 0};
  ads->healthTips = healthTips;

  // Shown once per run when progress cannot be saved; above the ad tip, clear of the screens' titles.
  GameObject* saveWarning = Widget("saveWarning", ui, {760, 90}, {0, -250});
  saveWarning->AddComponent<Image>()->color = Color{0.35f, 0.05f, 0.05f, 0.85f};
  Label(saveWarning->transform(), "Services.CannotSave", 22, {740, 86});
  saveWarning->SetActive(false);
  root.AddComponent<SaveWarning>()->notice = saveWarning;

  GameObject* showAdsTips = Widget("showAdsTips", ui, {420, 80}, {0, 200});
  showAdsTips->AddComponent<Image>()->color = Color{0, 0, 0, 0.6f};
  Label(showAdsTips->transform(), "Services.AdComing", 24, {400, 76});
  showAdsTips->SetActive(false);
  ads->showAdsTips = showAdsTips;

  GameObject* privacy = Panel("RequestPrivacy01UI", ui, "Services.PrivacyText");
  // Opaque: it can come up over the health advice, and two texts on top of each other read as neither.
  privacy->GetComponent<Image>()->color = Color{0.05f, 0.06f, 0.09f, 1};
  ads->RequestPrivacy01UI = privacy;
  scene_widgets::MirrorForRightToLeft(privacy);
  ads->PrivacyPolicyBtn = MakeButton("PrivacyPolicyBtn", privacy->transform(), "Services.PrivacyPolicy", {-130, -90});
  ads->TermsConditionsBtn = MakeButton("TermsConditionsBtn", privacy->transform(), "Services.Terms", {130, -90});
  ads->RejectBtn = MakeButton("RejectBtn", privacy->transform(), "Services.Reject", {-130, -190});
  ads->EnterBtn = MakeButton("EnterBtn", privacy->transform(), "Services.Accept", {130, -190});

  GameObject* quit = Panel("QuitGameUI", ui, "Home.ExitTitle");
  ads->QuitGameUI = quit;
  scene_widgets::MirrorForRightToLeft(quit);
  ads->yesBtn = MakeButton("yesBtn", quit->transform(), "Home.Yes", {-130, -120});
  ads->noBtn = MakeButton("noBtn", quit->transform(), "Home.No", {130, -120});

  GameObject* ageCheck = Panel("QuitPanelAgeCheckUI", ui, "Services.AgeCheckText");
  ads->QuitPanelAgeCheckUI = ageCheck;
  scene_widgets::MirrorForRightToLeft(ageCheck);
  ads->quitGameAgeCheckBtn = MakeButton("quitGameAgeCheckBtn", ageCheck->transform(), "Game.Exit", {-130, -120});
  ads->recheckAgeCheckBtn = MakeButton("recheckAgeCheckBtn", ageCheck->transform(), "Services.CheckAgain", {130, -120});
}

}  // namespace

void RegisterServicesTemplate() {
  if (!Templates::Find(kServicesTemplateName)) Templates::Register(kServicesTemplateName, BuildServices);
}

GameObject* InstantiateServices() {
  RegisterServicesTemplate();
  GameObject* go = Instantiate(Templates::Find(kServicesTemplateName));
  if (go) go->name = kServicesTemplateName;
  return go;
}
