/*
 * Registers the crate templates, then a build callback per level name.
 */
#include "scenes/level/level_scenes.h"

#include "platform/engine/core/engine.h"
#include "scenes/level/level_scene.h"
#include "scenes/level/level_templates.h"

void RegisterLevelScenes() {
  RegisterLevelTemplates();
  // Each lambda owns its name, so it can outlive the loop.
  for (const char* name : {"MazeWall", "Bridge", "Center"})
    bb::SceneManager::Register(name, [scene = std::string(name)] { BuildLevelScene(scene); });
}
