#pragma once
// Pictures by sprite name: an Image that names a sprite (and has no picture of
// its own) is drawn with the one registered here, tinted by its colour. The
// game registers its sprites at start-up; an unknown name draws as a plain fill.
#include <memory>
#include <string>

#include "platform/engine/io/image.h"

namespace bb::SpriteLibrary {

void Register(const std::string& name, std::shared_ptr<Texture> picture);
// Null when the name is not registered.
std::shared_ptr<Texture> Find(const std::string& name);
void Clear();

}  // namespace bb::SpriteLibrary
