/*
 * Connects the first-person framework to the game's pools, sound manager and panels. Both sound
 * hooks look a clip up by name at the moment of playing, so clips may be registered before or
 * after the hooks are installed, and an unknown name stays silent.
 */
#include "game/combat/player_weapon_hooks.h"

#include <unordered_map>

#include "game/level/tovo_game_ui.h"
#include "game/util/my_pool_manager.h"
#include "game/util/sound_manager.h"
#include "game/util/tovo_utility.h"
#include "platform/fps/fps_hooks.h"
#include "platform/fps/player_damage_handler.h"

using namespace bb;

namespace {
// Built on first call, so registering does not depend on the order in which static objects are
// initialised.
std::unordered_map<std::string, AudioClipPtr>& Sounds() {
  static std::unordered_map<std::string, AudioClipPtr> sounds;
  return sounds;
}
}  // namespace

// Registering a name again replaces its clip.
void RegisterCombatSound(const std::string& name, AudioClipPtr clip) { Sounds()[name] = std::move(clip); }

AudioClipPtr FindCombatSound(const std::string& name) {
  auto it = Sounds().find(name);
  return it == Sounds().end() ? nullptr : it->second;
}

void InstallPlayerWeaponHooks() {
  auto& hooks = FpsHooks::Get();
  hooks.spawn = [](const Template* t, Vector3 pos, Quaternion rot, Transform* parent) -> GameObject* {
    if (MyPoolManager::Instance()) return MyPoolManager::Spawn(t, pos, rot, parent);
    return Instantiate(t, pos, rot, parent);
  };
  hooks.despawn = [](GameObject* obj, float delay) {
    if (!obj) return;
    MyPoolManager* pm = MyPoolManager::Instance();
    // The pool is found by the object's name, so renaming a spawned copy would send it down the
    // other path.
    if (pm && pm->HasPool(obj->name)) {
      MyPoolManager::Despawn(obj, delay);
      return;
    }
    // Enemy hits come from the other pool (or are plain copies).
    Tovo_Utility::Destroy(obj, delay);
  };
  hooks.playSound = [](const SoundClip& clip, float delay) {
    if (AudioClipPtr c = FindCombatSound(clip)) SoundManager::PlaySound(c, SoundManager::soundVolume, delay);
  };
  hooks.playSoundAt = [](const SoundClip& clip, Vector3 position) {
    AudioClipPtr c = FindCombatSound(clip);
    if (!c || !SoundManager::Instance) return;
    // The sound manager reads a position from a transform once; lend it a spot.
    static Ref<GameObject> spot;
    // One spot serves all positioned sounds; it is created on first use and again if the reference
    // has become empty.
    if (!spot) spot = GameObject::Create("combatSoundSpot");
    spot->transform()->SetPosition(position);
    SoundManager::PlaySound(c, SoundManager::soundVolume, spot->transform());
  };
}

void OnPlayerHealthAfterHit(float health) {
  Tovo_GameUI* ui = Tovo_GameUI::Instance.get();
  if (!ui) return;
  // Both limits are strict: 30 shows nothing, 15 only the low-health panel, 14 both.
  if (health < 30) {
    ui->OnShowLowHealthUI();
    if (health < 15) ui->OnShowAddHealthUI();
  }
}

void InstallPlayerDamageHooks(PlayerDamageHandler* handler) {
  if (handler) handler->onAfterHit = OnPlayerHealthAfterHit;
}
