#pragma once
// Shows or hides one of the level panels' objects; a slot left empty in the
// scene is skipped.
#include "platform/engine/core/engine.h"

namespace PanelShow {
inline void Show(const bb::Ref<bb::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace PanelShow
