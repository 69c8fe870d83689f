/*
 * Checks the channel setting and reuses a Main already on the object, so repeated calls add no
 * second one.
 */
#include "game/publisher/anti_addiction_setup.h"

#include "game/publisher/anti_addiction_main.h"
#include "game/settings/settings.h"

Main* AddAntiAddictionLogin(bb::GameObject& servicesRoot) {
  if (bb::Settings::Get().channel != "HYKB") return nullptr;
  if (Main* existing = servicesRoot.GetComponent<Main>()) return existing;
  return servicesRoot.AddComponent<Main>();
}
