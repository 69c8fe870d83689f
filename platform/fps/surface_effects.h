#pragma once
// Which effect a hit leaves: an impact-event type (a name such as
// "BulletImpact") maps to an effect template, optionally per surface type
// (a SurfaceType component on the struck object). The effect is taken through
// the spawn hook at the hit point, facing along the surface normal.
#include <map>
#include <string>
#include <utility>

#include "platform/engine/core/engine.h"

namespace bb {

// Marks what an object is made of ("Wood", "Metal"); no marker: the default effect.
class SurfaceType : public Component {
 public:
  std::string surface;
};

class SurfaceEffects : public WorldService {
 public:
  void Register(std::string impactEvent, const Template* effect, std::string surface = {});
  const Template* Find(std::string_view impactEvent, std::string_view surface = {}) const;
  // Null when nothing is registered for the event (or the hook gave nothing).
  GameObject* SpawnHitEffect(std::string_view impactEvent, Vector3 point, Vector3 normal, GameObject* struck = nullptr);
  void Clear() { effects_.clear(); }

  static SurfaceEffects& Get() { return World::Current().Service<SurfaceEffects>(); }

 private:
  std::map<std::pair<std::string, std::string>, const Template*, std::less<>> effects_;
};

}  // namespace bb
