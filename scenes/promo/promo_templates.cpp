/*
 * Builds the promotion widgets in code and offers them as named templates. Each of the template
 * builders fills the root object it is given; RegisterPromoTemplates files the builders under
 * their names, and InstantiatePromo registers them, copies one and names the copy. The more-games
 * list looks up its entry template, so the order of registration matters. AddSelfPromotion stands
 * apart: it adds components to the services object and links them to a Nuvo that must already be
 * there.
 */
#include "scenes/promo/promo_templates.h"

#include <string>

#include "game/ads/more_games_id_value.h"
#include "game/ads/more_games_list.h"
#include "game/ads/my_ads.h"
#include "game/ads/my_ga_config.h"
#include "game/ads/my_icon_ad.h"
#include "game/ads/my_video_ad.h"
#include "game/publisher/nuvo.h"
#include "game/settings/settings.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/video_player.h"
#include "platform/engine/video/video_decoder.h"
#include "platform/engine/video/video_surface.h"
#include "scenes/scene_widgets.h"
#include "scenes/ui_style.h"

using namespace bb;

namespace {

using scene_widgets::Widget;

Text* Label(const std::string& name, Transform* parent, Vector2 size, Vector2 position, int fontSize) {
  auto* text = Widget(name, parent, size, position)->AddComponent<Text>();
  text->fontSize = fontSize;
  return text;
}

Button* MakeButton(const std::string& name, Transform* parent, Vector2 size, Vector2 position, Color color) {
  GameObject* go = Widget(name, parent, size, position);
  auto* image = go->AddComponent<Image>();
  image->color = color;
  auto* button = go->AddComponent<Button>();
  button->targetGraphic = image;
  return button;
}

// The icon sits at the top left of the screen, under the corner button, at any screen shape; the
// button pops in while the cycle runs.
void BuildIcon(GameObject& root) {
  auto* rt = root.AddComponent<RectTransform>();
  rt->sizeDelta = {140, 170};
  // Both anchors on the top left corner make the position an offset from it: 100 to the right and
  // 220 down. Counted from its middle, the 140-wide box covers x 30 to 170.
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->anchoredPosition = {100, -220};
  auto* icon = root.AddComponent<MyIconAD>();
  Button* button = MakeButton("myIconADBtn", root.transform(), {120, 120}, {0, 15}, Color{1, 1, 1, 1});
  icon->myIconADBtn = button;
  icon->myIconADImage = button->gameObject()->GetComponent<Image>();
  // As a child of the button the name hides with it. Centred at -75 and 30 high, it starts at -60,
  // just where the 120-high button ends.
  icon->myIconADName = Label("myIconADName", button->transform(), {140, 30}, {0, -75}, 18);
  button->gameObject()->SetActive(false);
}

struct Layout {
  const char* prefix;
  Vector2 panelSize;
  Vector2 videoSize;
  Vector2 videoPosition;
  Vector2 namePosition;
  Vector2 titlePosition;
  Vector2 closePosition;
};

// One layout's panel: the ad button (the whole card) holds the video; the panel is its parent.
void BuildLayout(MyVideoAD& ad, Transform* parent, const Layout& l) {
  // The prefix names the objects and, at the end, also picks which fields of `ad` are filled.
  const std::string p = l.prefix;
  GameObject* panel = GameObject::Create(p, parent);
  panel->AddComponent<RectTransform>()->Stretch();
  panel->AddComponent<Image>()->color = ui_style::kBackdrop;
  Button* card = ui_style::DressButton(MakeButton(p + "Btn", panel->transform(), l.panelSize, {}, Color::white()),
                                       ui_style::Role::Quiet);
  // Must come after DressButton, which puts the button frame and the role's colour on this same
  // image; the card look replaces those, while the button's tints stay.
  ui_style::DressCard(card->GetComponent<Image>());
  GameObject* videoGo = Widget(p + "VideoPlayer", card->transform(), l.videoSize, l.videoPosition);
  auto* picture = videoGo->AddComponent<Image>();  // the decoded frames are drawn here
  // A tap on the video has to reach the card's button under it.
  picture->raycastTarget = false;
  // The boxes are 720 by 405 (16:9) and 300 by 533 (about 9:16); a video of another shape is
  // fitted inside instead of being distorted.
  picture->preserveAspect = true;
  auto* player = videoGo->AddComponent<VideoPlayer>();
  player->isLooping = true;
  player->playOnAwake = true;
  videoGo->AddComponent<AudioSource>();
  videoGo->AddComponent<VideoSurface>();  // the pictures on the image, the sound on the source
  Text* name = Label(p + "NameText", card->transform(), {l.panelSize.x - 40, 40}, l.namePosition, 26);
  Text* title = Label(p + "TitleText", card->transform(), {l.panelSize.x - 40, 36}, l.titlePosition, 20);
  // A child of the panel, not of the card, so closing is separate from pressing the ad. Its middle
  // lies 20 beyond the card's corner each way: for HPAD, 400 against 380 and 300 against 280.
  Button* close = ui_style::DressButton(
      MakeButton("Close" + p + "Btn", panel->transform(), {56, 56}, l.closePosition, Color::white()),
      ui_style::Role::Reward);
  Label("x", close->transform(), {56, 56}, {}, 28)->text = "X";
  panel->SetActive(false);
  // Any prefix other than "HPAD" lands in the second branch, so a third layout needs a branch of
  // its own or it would overwrite the SPAD pointers.
  if (p == "HPAD") {
    ad.HPADBtn = card;
    ad.HPADVideoPlayer = player;
    ad.HPADNameText = name;
    ad.HPADTitleText = title;
    ad.CloseHPADBtn = close;
  } else {
    ad.SPADBtn = card;
    ad.SPADVideoPlayer = player;
    ad.SPADNameText = name;
    ad.SPADTitleText = title;
    ad.CloseSPADBtn = close;
  }
}

void BuildVideo(GameObject& root) {
  root.AddComponent<RectTransform>()->Stretch();
  auto* ad = root.AddComponent<MyVideoAD>();
  // HPAD: a landscape video with the texts below; SPAD: a portrait video with the texts beside it.
  BuildLayout(*ad, root.transform(), {"HPAD", {760, 560}, {720, 405}, {0, 60}, {0, -190}, {0, -235}, {400, 300}});
  BuildLayout(*ad, root.transform(), {"SPAD", {640, 600}, {300, 533}, {-150, 0}, {160, 60}, {160, 10}, {340, 320}});
}

// One game of the list: the card is the button; its number, icon and name sit on it.
void BuildMoreGamesEntry(GameObject& root) {
  root.AddComponent<RectTransform>()->sizeDelta = {200, 240};
  auto* card = ui_style::DressCard(root.AddComponent<Image>());
  root.AddComponent<Button>()->targetGraphic = card;
  // No field keeps the children made here, so treat their names as part of the template: code
  // outside this builder has no stored pointer to reach them by.
  Text* number = Label("id", root.transform(), {200, 30}, {0, 100}, 18);
  number->gameObject()->AddComponent<MoreGamesIDValue>();
  GameObject* icon = Widget("icon", root.transform(), {140, 140}, {0, 10});
  icon->AddComponent<Image>()->raycastTarget = false;
  Label("name", root.transform(), {190, 40}, {0, -95}, 20);
}

void BuildMoreGames(GameObject& root) {
  root.AddComponent<RectTransform>()->Stretch();
  root.AddComponent<Image>()->color = ui_style::kBackdrop;
  auto* list = root.AddComponent<MoreGamesList>();
  list->entryTemplate = Templates::Find(kMoreGamesEntryTemplateName);
  list->content = Widget("content", root.transform(), {900, 560})->transform();
  Button* close = ui_style::DressButton(
      MakeButton("CloseMoreGamesBtn", root.transform(), {56, 56}, {560, 300}, Color::white()), ui_style::Role::Reward);
  Label("x", close->transform(), {56, 56}, {}, 28)->text = "X";
  list->closeBtn = close;
  // The root itself is hidden, MoreGamesList included; the icon and video templates keep their
  // roots active and hide only what is inside.
  root.SetActive(false);
}

}  // namespace

void RegisterPromoTemplates() {
  // Promotion videos run their real length, in the window and headless.
  InstallVideoDecoding();
  // A name already registered is left alone, so a repeated call replaces no template. The entry is
  // registered before the list, so it can be found whenever BuildMoreGames runs.
  if (!Templates::Find(kMyIconADTemplateName)) Templates::Register(kMyIconADTemplateName, BuildIcon);
  if (!Templates::Find(kMyVideoADTemplateName)) Templates::Register(kMyVideoADTemplateName, BuildVideo);
  if (!Templates::Find(kMoreGamesEntryTemplateName))
    Templates::Register(kMoreGamesEntryTemplateName, BuildMoreGamesEntry);
  if (!Templates::Find(kMoreGamesTemplateName)) Templates::Register(kMoreGamesTemplateName, BuildMoreGames);
}

GameObject* InstantiatePromo(const char* templateName, Transform* parent) {
  // Registering first lets a caller ask for a template without any setup call.
  RegisterPromoTemplates();
  GameObject* go = Instantiate(Templates::Find(templateName), parent);
  if (go) go->name = templateName;
  return go;
}

void AddSelfPromotion(GameObject& servicesRoot) {
  auto* my = servicesRoot.AddComponent<MyAds>();
  // The newest released version, compared by the home screen with the installed one.
  my->version = Settings::Get().publishedVersion;
  servicesRoot.AddComponent<MyGAConfig>();
  // Without a Nuvo the link is skipped silently, so add it before calling, as BuildServices does.
  if (auto* nuvo = servicesRoot.GetComponent<Nuvo>()) nuvo->myAds = my;
}
