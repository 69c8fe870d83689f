#pragma once
// Fades the image on its object (and, in child mode, its children's images
// and texts along with it).
#include <vector>

#include "game/util/glider.h"
#include "platform/engine/ui/graphic.h"

class LumeTweenAlpha : public Glider {
 public:
  float StartAlpha = 0;
  float EndAlpha = 0;
  float durtion = 1;
  bool isChildAlpha = false;
  bool Forward = true;
  bb::Ref<bb::Image> _sprite;
  std::vector<bb::Ref<bb::Image>> imageList;
  std::vector<bb::Ref<bb::Text>> textList;

  bb::Image* sprite();
  void SetSprite(bb::Image* image) { _sprite = image; }
  float GetAlpha();

  void DoInit() override;
  void PlayForward() override;
  void PlayReverse() override;
  void StartValue() override;
  void EndValue() override;

 private:
  void Run(float from, float to, float time);
  void CopyAlphaToChildren();
};
