#pragma once
// The options panel (OptionsPanel) built into a screen's canvas, opened by
// `openBtn`. `withLook` adds the look-sensitivity row (the home screen: the
// pause panel has its own look slider).
namespace bb {
class Button;
class Transform;
}  // namespace bb
class OptionsPanel;

OptionsPanel* BuildOptionsPanel(bb::Transform* canvasRoot, bb::Button* openBtn, bool withLook);
// A localized button of the screens' usual blue.
bb::Button* MakeOptionsButton(const char* name, bb::Transform* parent, const char* key, float x, float y);
// "Close" at the top right of a full-screen panel, beside its title and clear of a banner.
bb::Button* MakeCornerCloseButton(const char* name, bb::Transform* panel);
