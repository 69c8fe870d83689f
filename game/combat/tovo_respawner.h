#pragma once
// Brings a destroyed target back: on "Die" from the framework's damage
// handler it waits a random time, reactivates the object and refills health.
#include "platform/engine/core/engine.h"

namespace bb {
class DamageHandler;
}

class Tovo_Respawner : public bb::Component {
 public:
  enum class RespawnMode { SamePosition = 0, DontRespawn = 1 };
  RespawnMode respawnMode = RespawnMode::SamePosition;
  float MinRespawnTime = 5;
  float MaxRespawnTime = 10;
  bb::Ref<bb::DamageHandler> m_DamageHander;

  void Start() override;
  void OnMessage(std::string_view message, const bb::MessageArg& arg) override;
  void Die();
};
