#pragma once
// Small builders for the home screen's widgets. Objects get the names the
// home screen's fields use, so tests and the drive mode find them by name.
#include <string>

#include "platform/engine/core/engine.h"
#include "platform/engine/ui/button.h"
#include "platform/engine/ui/graphic.h"
#include "scenes/scene_widgets.h"
#include "scenes/ui_style.h"

namespace home_widgets {

using scene_widgets::Widget;
// A label; with a key its text follows the table and the current language.
bb::Text* Label(const std::string& name, bb::Transform* parent, const std::string& key, int fontSize,
                bb::Vector2 size = {360, 60}, bb::Vector2 position = {});
// A fixed text that no language changes (numbers, language names).
bb::Text* FixedLabel(const std::string& name, bb::Transform* parent, const std::string& text, int fontSize,
                     bb::Vector2 size = {360, 60}, bb::Vector2 position = {});
bb::Button* MakeButton(const std::string& name, bb::Transform* parent, const std::string& key, bb::Vector2 size,
                       bb::Vector2 position, ui_style::Role role = ui_style::Role::Primary);
// A full-screen panel behind a dimmed backdrop, hidden until its owner shows it; with a `card`
// size its contents sit on a card of that size, under the holder `ui_style::ContentOf` gives.
bb::GameObject* Panel(const std::string& name, bb::Transform* parent, bool hidden = true, bb::Vector2 card = {});
bb::Image* Star(const std::string& name, bb::Transform* parent, bb::Vector2 position, const std::string& sprite);

}  // namespace home_widgets
