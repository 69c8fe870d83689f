/*
 * Builds the widgets that HudFeedback works with and stores them in its fields. BuildHudFeedback
 * comes first: it makes the component, its sounds and the red edge bands, and BuildHudCrosshair
 * then fills the same component with the widgets round the screen's centre. The bands, hit marker
 * and damage ring start at alpha 0 and the reload bar starts inactive, so they stay unseen until
 * that changes.
 */
#include "scenes/level/feedback_ui.h"

#include <cmath>
#include <string>

#include "game/level/hud_feedback.h"
#include "platform/engine/audio/audio_synth.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "scenes/scene_widgets.h"
#include "scenes/ui_style.h"

using namespace bb;
using scene_widgets::Widget;

namespace {

Image* Fill(const std::string& name, Transform* parent, Vector2 size, Vector2 at, Color color) {
  auto* image = Widget(name, parent, size, at)->AddComponent<Image>();
  image->color = color;
  image->raycastTarget = false;  // feedback never takes a click or a touch
  return image;
}

// A band along one edge of the screen, `thickness` deep.
Image* EdgeBand(const std::string& name, Transform* parent, int edge, float thickness, Color color) {
  Image* band = Fill(name, parent, {0, 0}, {0, 0}, color);
  auto* rt = band->GetComponent<RectTransform>();
  // Edges run top, bottom, left, right. Along the edge the anchors span 0 to 1 with a size delta
  // of 0, so the band fits any screen; the pivot lies on the edge itself, so the thickness grows
  // inwards.
  switch (edge) {
    case 0:
      rt->anchorMin = {0, 1}, rt->anchorMax = {1, 1}, rt->pivot = {0.5f, 1}, rt->sizeDelta = {0, thickness};
      break;
    case 1:
      rt->anchorMin = {0, 0}, rt->anchorMax = {1, 0}, rt->pivot = {0.5f, 0}, rt->sizeDelta = {0, thickness};
      break;
    case 2:
      rt->anchorMin = {0, 0}, rt->anchorMax = {0, 1}, rt->pivot = {0, 0.5f}, rt->sizeDelta = {thickness, 0};
      break;
    default:
      rt->anchorMin = {1, 0}, rt->anchorMax = {1, 1}, rt->pivot = {1, 0.5f}, rt->sizeDelta = {thickness, 0};
      break;
  }
  rt->anchoredPosition = {0, 0};
  return band;
}

}  // namespace

HudFeedback* BuildHudFeedback(Transform* root, GameObject* player) {
  GameObject* feedbackGo = GameObject::Create("feedbackUI", root);
  feedbackGo->AddComponent<RectTransform>()->Stretch();
  auto* f = feedbackGo->AddComponent<HudFeedback>();
  f->player = player;
  f->hitSound = AudioSynth::Tone("hitMarker", 1900, 0.05f, 0.35f);
  f->headSound = AudioSynth::Tone("headMarker", 2600, 0.08f, 0.4f);
  f->killSound = AudioSynth::Tone("killMarker", 880, 0.14f, 0.45f);

  const Color red{0.85f, 0.02f, 0.02f, 0};
  for (int edge = 0; edge < 4; ++edge) {
    // Each edge takes two slots: the left one (2) fills 4 and 5. Both bands start at the screen's
    // edge, so the first 56 units carry two layers of red and those from 56 to 130 only one, which
    // softens the colour inwards.
    f->vignette[edge * 2] = EdgeBand("vignetteOuter", feedbackGo->transform(), edge, 56, red);
    f->vignette[edge * 2 + 1] = EdgeBand("vignetteInner", feedbackGo->transform(), edge, 130, red);
  }
  return f;
}

void BuildHudCrosshair(HudFeedback& hf, Transform* hud) {
  HudFeedback* f = &hf;
  // One block round the screen's centre: the crosshair, the marker, the damage ring, the reload bar.
  GameObject* aim = Widget("aimFeedback", hud, {220, 220}, {0, 0});
  Transform* centre = aim->transform();
  GameObject* cross = Widget("crosshair", centre, {1, 1}, {0, 0});
  f->crosshair = cross;
  const Color arm{1, 1, 1, 0.9f};
  // All four start at the centre; their RectTransforms are kept, in this order, so that they can
  // be moved apart.
  f->arms[0] = Fill("crosshairUp", cross->transform(), {3, 12}, {0, 0}, arm)->GetComponent<RectTransform>();
  f->arms[1] = Fill("crosshairDown", cross->transform(), {3, 12}, {0, 0}, arm)->GetComponent<RectTransform>();
  f->arms[2] = Fill("crosshairLeft", cross->transform(), {12, 3}, {0, 0}, arm)->GetComponent<RectTransform>();
  f->arms[3] = Fill("crosshairRight", cross->transform(), {12, 3}, {0, 0}, arm)->GetComponent<RectTransform>();
  Fill("crosshairDot", cross->transform(), {3, 3}, {0, 0}, arm);

  // Each stroke of the marker: three small squares along a diagonal (widgets are drawn unrotated).
  const Vector2 diagonals[4] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  for (int i = 0; i < 4; ++i) {
    Image* stroke = Fill("hitMarker", centre, {4, 4}, diagonals[i] * 14, Color{1, 1, 1, 0});
    // For the upper-left stroke the middle square is at (-14, 14) and these parts at (-10, 10) and
    // (-18, 18). Only the middle one is stored in hitMarker; the parts are reached as its
    // children.
    for (float step : {-4.0f, 4.0f})
      Fill("hitMarkerPart", stroke->transform(), {4, 4}, diagonals[i] * step, Color{1, 1, 1, 0});
    f->hitMarker[i] = stroke;
  }

  // The damage ring: eight segments round the crosshair, ahead at the top, clockwise.
  for (int i = 0; i < 8; ++i) {
    float a = static_cast<float>(i) * 45.0f * Mathf::Deg2Rad;
    // Sine gives x and cosine y, so angle 0 points up: segment 1 lands near (67, 67) and segment 2
    // at (95, 0).
    Vector2 at{std::sin(a) * 95, std::cos(a) * 95};
    // Without rotation the shape has to follow the side: wide bars for 0 and 4, tall ones for 2
    // and 6, squares on the diagonals.
    Vector2 size = i % 4 == 0 ? Vector2{44, 7} : i % 4 == 2 ? Vector2{7, 44} : Vector2{16, 16};
    f->damageSegments[i] = Fill("damageDirection", centre, size, at, Color{1, 0.1f, 0.05f, 0});
  }

  GameObject* bar = Widget("reloadBar", centre, {120, 8}, {0, -48});
  auto* back = bar->AddComponent<Image>();
  back->color = ui_style::kStrip;
  back->raycastTarget = false;
  Image* fill = Fill("reloadFill", bar->transform(), {120, 8}, {0, 0}, ui_style::kAccent);
  // fillAmount only has an effect on a Filled image.
  fill->type = ImageType::Filled;
  fill->fillAmount = 0;
  f->reloadFill = fill;
  f->reloadBar = bar;
  bar->SetActive(false);
}
