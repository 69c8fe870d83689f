/*
 * The first copy to wake claims the static handle; a later one returns before touching it.
 */
#include "game/util/tovo_dont_destroy.h"

#include "platform/engine/core/world.h"

void Tovo_DontDestroy::Awake() {
  if (instance && instance.get() != this) {
    DestroyOwnObject();
    return;
  }
  instance = this;
  bb::DontDestroyOnLoad(gameObject());
}

void Tovo_DontDestroy::DestroyOwnObject() { bb::Destroy(gameObject()); }
