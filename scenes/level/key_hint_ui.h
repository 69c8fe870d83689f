#pragma once
// Puts a key hint (KeyHint) in the top-left corner of a head-up display button.
#include <string>

#include "platform/fps/key_bindings.h"

namespace bb {
class Button;
}

void AddKeyHint(bb::Button* button, bb::KeyAction action, const std::string& padButton);
