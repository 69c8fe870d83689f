#pragma once
// Shows or hides an object, or the object a component sits on. A missing one (a field the scene
// left unset, an object already destroyed) is skipped, so callers need no check of their own.
#include "platform/engine/core/component.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/object.h"

namespace bb {

inline void Show(GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
inline void Show(Component* c, bool on) {
  if (c) c->gameObject()->SetActive(on);
}
template <class T>
void Show(const Ref<T>& r, bool on) {
  Show(r.get(), on);
}

}  // namespace bb
