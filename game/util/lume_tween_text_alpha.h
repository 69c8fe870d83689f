#pragma once
// Fades the text on its object.
#include "game/util/glider.h"
#include "platform/engine/ui/graphic.h"

class LumeTweenTextAlpha : public Glider {
 public:
  float StartAlpha = 0;
  float EndAlpha = 0;
  float durtion = 1;
  bb::Ref<bb::Text> _text;

  // Looked up on first use; logs an error when the object has no text.
  bb::Text* text();
  float GetAlpha();

  void PlayForward() override;
  void PlayReverse() override;
  void StartValue() override;
  void EndValue() override;

 private:
  void Run(float from, float to, float time);
};
