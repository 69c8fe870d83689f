#include "scenes/all_scenes.h"

// Each part of the content registers itself; parts not yet in the tree are skipped.
#if __has_include("scenes/services/services_template.h")
#include "scenes/services/services_template.h"
#define BB_SERVICES 1
#endif
#if __has_include("scenes/combat/combat_templates.h")
#include "scenes/combat/combat_templates.h"
#define BB_COMBAT 1
#endif
#if __has_include("scenes/level/level_templates.h")
#include "scenes/level/level_templates.h"
#define BB_LEVEL_TEMPLATES 1
#endif
#if __has_include("scenes/level/level_scenes.h")
#include "scenes/level/level_scenes.h"
#define BB_LEVEL_SCENES 1
#endif
#if __has_include("scenes/home/home_scene.h")
#include "scenes/home/home_scene.h"
#define BB_HOME 1
#endif

void RegisterAllScenes() {
  static bool done = false;
  if (done) return;
  done = true;
#ifdef BB_SERVICES
  RegisterServicesTemplate();
#endif
#ifdef BB_COMBAT
  RegisterCombatTemplates();
#endif
#ifdef BB_LEVEL_TEMPLATES
  RegisterLevelTemplates();
#endif
#ifdef BB_LEVEL_SCENES
  RegisterLevelScenes();
#endif
#ifdef BB_HOME
  RegisterHomeScene();
#endif
}
