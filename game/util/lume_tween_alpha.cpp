/*
 * Both directions feed one runner, which hands the object's image, the two ends and the completion
 * handler to the shared alpha styles. In child mode DoInit gathers the images and texts
 * beforehand, and a callback copies the alpha to them as the tween steps.
 */
#include "game/util/lume_tween_alpha.h"

#include "game/util/glider_alpha_style.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/log.h"

using namespace bb;

Image* LumeTweenAlpha::sprite() {
  if (!_sprite) _sprite = GetComponent<Image>();
  return _sprite.get();
}

float LumeTweenAlpha::GetAlpha() {
  Image* image = sprite();
  return image ? image->color.a : 0;
}

// Both lists are emptied first, so a second call does not gather the same widgets twice.
void LumeTweenAlpha::DoInit() {
  if (!isChildAlpha) return;
  imageList.clear();
  textList.clear();
  for (Image* image : GetComponentsInChildren<Image>()) imageList.emplace_back(image);
  for (Text* text : GetComponentsInChildren<Text>()) textList.emplace_back(text);
}

void LumeTweenAlpha::PlayForward() {
  Forward = true;
  Run(StartAlpha, EndAlpha, durtion);
}

void LumeTweenAlpha::PlayReverse() {
  Forward = false;
  Run(EndAlpha, StartAlpha, durtion);
}

void LumeTweenAlpha::StartValue() { StartAlpha = GetAlpha(); }
void LumeTweenAlpha::EndValue() { EndAlpha = GetAlpha(); }

void LumeTweenAlpha::Run(float from, float to, float time) {
  Image* image = sprite();
  if (!image) {
    Debug::Log("LumeTweenAlpha: " + gameObject()->name + " has no image");
    return;
  }
  std::function<void()> onUpdate;
  if (isChildAlpha) {
    Ref<LumeTweenAlpha> self = this;
    onUpdate = [self] {
      if (self) self->CopyAlphaToChildren();
    };
  }
  RunAlphaStyle(style, image, from, to, time, std::move(onUpdate), CompleteHandler());
}

// The first gathered image is the source of the alpha, so the order of the list matters; without
// it the texts are not touched either.
void LumeTweenAlpha::CopyAlphaToChildren() {
  if (imageList.empty() || !imageList[0]) return;
  float a = imageList[0]->color.a;
  for (size_t i = 1; i < imageList.size(); ++i)
    if (imageList[i]) imageList[i]->color.a = a;
  for (auto& text : textList)
    if (text) text->color.a = a;
}
