/*
 * Registers the templates first and then the scenes; a static flag makes any call after the first
 * return at once.
 */
#include "scenes/all_scenes.h"

#include "scenes/combat/combat_templates.h"
#include "scenes/home/home_scene.h"
#include "scenes/level/level_scenes.h"
#include "scenes/level/level_templates.h"
#include "scenes/services/services_template.h"

void RegisterAllScenes() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterServicesTemplate();
  RegisterLevelTemplates();
  RegisterCombatTemplates();
  RegisterLevelScenes();
  RegisterHomeScene();
}
