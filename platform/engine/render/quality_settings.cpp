/*
 * Keeps the level as two program-wide values, an optional choice and a device default, and
 * combines them anew on each level() call, so a change to either shows at the next query.
 */
#include "platform/engine/render/quality_settings.h"

#include <optional>

namespace bb::QualitySettings {
namespace {

std::optional<Level> choice;
Level deviceDefault = Level::High;

}  // namespace

Level level() { return choice.value_or(deviceDefault); }
bool chosen() { return choice.has_value(); }
void SetLevel(Level l) { choice = l; }
void ClearChoice() { choice.reset(); }
// Leaves a choice in force: the new default shows only while none is set.
void SetDeviceDefault(Level l) { deviceDefault = l; }
float renderScale() { return level() == Level::Low ? kLowRenderScale : 1.0f; }

void Reset() {
  choice.reset();
  deviceDefault = Level::High;
}

bool IsSoftwareRenderer(std::string_view name) {
  // Mesa's processor drivers; a GPU driver's name never carries these.
  for (std::string_view soft : {"llvmpipe", "softpipe", "SWR", "Software Rasterizer"})
    if (name.find(soft) != std::string_view::npos) return true;
  return false;
}

}  // namespace bb::QualitySettings
