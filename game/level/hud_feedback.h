#pragma once
// The head-up display's feedback of the fight, drawn with the level canvas's
// own widgets so it scales with the screen: a crosshair whose arms open with
// the held gun's spread and each shot's bloom; a hit marker (white on a body
// hit, yellow on a head hit, red on a kill) with a short sound of its own; the
// segment of a ring round the crosshair that points at the last attacker; a
// red vignette at the screen's edges that deepens as health falls and flashes
// with each hit; and a bar under the crosshair while the gun reloads.
#include <array>
#include <vector>

#include "game/combat/combat_feedback.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/core/engine.h"

namespace bb {
class Image;
class RectTransform;
class WeaponHandler;
class PlayerDamageHandler;
}  // namespace bb

class HudFeedback : public bb::Component {
 public:
  bb::Ref<bb::GameObject> player;
  bb::Ref<bb::GameObject> crosshair;                 // hidden while the zoom view draws its own
  std::array<bb::Ref<bb::RectTransform>, 4> arms;    // up, down, left, right
  std::array<bb::Ref<bb::Image>, 4> hitMarker;       // the four diagonal strokes
  std::array<bb::Ref<bb::Image>, 8> damageSegments;  // clockwise from straight ahead
  std::array<bb::Ref<bb::Image>, 8> vignette;        // outer and inner band of each edge
  bb::Ref<bb::GameObject> reloadBar;
  bb::Ref<bb::Image> reloadFill;
  bb::AudioClipPtr hitSound, headSound, killSound;

  float armGap = 8;        // layout units from the centre at no spread
  float gapPerDegree = 6;  // per degree of the gun's spread
  float bloomGap = 10;     // added by a shot, gone after bloomSeconds
  float bloomSeconds = 0.35f;
  float markerSeconds = 0.25f;
  float damageSeconds = 1.2f;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  // For tests: what shows now.
  float gap() const { return gap_; }
  float markerLeft() const { return markerLeft_; }
  HitKind markerKind() const { return markerKind_; }
  int litSegment() const;  // -1 when none shows
  float vignetteAlpha() const { return vignetteAlpha_; }

  // The ring segment (0 ahead, clockwise, 8 of them) that points at `from` seen by a player at
  // `at` facing `yawDegrees`.
  static int SegmentFor(bb::Vector3 at, float yawDegrees, bb::Vector3 from);

 private:
  std::vector<bb::Image*> markerParts_;  // scratch for the markers' strokes, reused every frame
  void OnHit(HitKind kind);
  void OnDamagedFrom(bb::Vector3 from);
  bb::WeaponHandler* weapons() const;
  bb::PlayerDamageHandler* damage() const;

  bb::EventToken hitToken_ = 0, damageToken_ = 0;
  float gap_ = 0;
  float markerLeft_ = 0;
  HitKind markerKind_ = HitKind::Body;
  std::array<float, 8> segmentLeft_{};
  std::array<bool, 8> segmentFresh_{};
  bool markerFresh_ = false;
  float vignetteAlpha_ = 0;
};
