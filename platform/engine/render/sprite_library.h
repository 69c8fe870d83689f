#pragma once
// Pictures by sprite name: an Image that names a sprite (and has no picture of
// its own) is drawn with the one registered here, tinted by its colour. The
// game registers its sprites at start-up; an unknown name draws as a plain fill.
// A sprite with a border is a frame: an Image of type Sliced keeps its corners and
// edges that many picture pixels wide (times the canvas scale) and stretches the middle.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/io/image.h"

namespace bb::SpriteLibrary {

void Register(const std::string& name, std::shared_ptr<Texture> picture, float border = 0);
// A picture made by `make` the first time the name is looked up, not at start-up (pictures drawn
// in code cost milliseconds each, and most are not on the first screen). A maker that gives no
// valid picture leaves the name unknown.
void RegisterOnFirstUse(const std::string& name, std::function<std::shared_ptr<Texture>()> make, float border = 0);
// Null when the name is not registered.
std::shared_ptr<Texture> Find(const std::string& name);
// The frame border registered with the sprite; 0 for a plain picture or an unknown name.
float Border(const std::string& name);
void Clear();

}  // namespace bb::SpriteLibrary
