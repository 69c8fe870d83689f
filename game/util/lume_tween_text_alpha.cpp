/*
 * Fades a text through the shared alpha styles, with the ends swapped for reverse play. The text
 * is looked up on first use and kept; playing without one logs an error and starts no tween.
 */
#include "game/util/lume_tween_text_alpha.h"

#include "game/util/glider_alpha_style.h"
#include "platform/engine/core/game_object.h"
#include "platform/engine/core/log.h"

using namespace bb;

namespace {
constexpr const char* kNoText = "当前游戏对象不存在 tk2dBaseSprite 请检查";
constexpr const char* kNoTextToRecord = "如果 刚才添加不是 TextMesh Alahp 请 检查 组件的透明设置";
}  // namespace

Text* LumeTweenTextAlpha::text() {
  if (!_text) {
    _text = GetComponent<Text>();
    if (!_text) Debug::LogError(kNoText);
  }
  return _text.get();
}

float LumeTweenTextAlpha::GetAlpha() {
  Text* t = text();
  return t ? t->color.a : 0;
}

void LumeTweenTextAlpha::PlayForward() { Run(StartAlpha, EndAlpha, durtion); }
void LumeTweenTextAlpha::PlayReverse() { Run(EndAlpha, StartAlpha, durtion); }

void LumeTweenTextAlpha::StartValue() {
  // Without this early return a missing text would record GetAlpha's fallback of 0 over the alpha
  // already set.
  if (!GetComponent<Text>()) {
    Debug::Log(kNoTextToRecord);
    return;
  }
  StartAlpha = GetAlpha();
}

void LumeTweenTextAlpha::EndValue() {
  if (!GetComponent<Text>()) {
    Debug::Log(kNoTextToRecord);
    return;
  }
  EndAlpha = GetAlpha();
}

void LumeTweenTextAlpha::Run(float from, float to, float time) {
  Text* t = text();
  if (!t) return;
  RunAlphaStyle(style, t, from, to, time, nullptr, CompleteHandler());
}
