#pragma once
// Keeps one object alive across scene loads; a copy arriving with a later
// scene removes itself.
#include "platform/engine/core/component.h"

class Tovo_DontDestroy : public bb::Component {
 public:
  static inline bb::Ref<Tovo_DontDestroy> instance;

  void DestroyOwnObject();
  void Awake() override;
};
