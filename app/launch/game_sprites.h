#pragma once
// The game's interface pictures that are drawn in code rather than loaded:
// the map stars, full ("star") and empty ("starEmpty"). White, so an Image's
// colour tints them.
#include <memory>

#include "platform/engine/io/image.h"

// A five-pointed star, `size` pixels square; `outline` 0 fills it, else only a
// rim that many pixels wide (plus a faint inside) is drawn.
std::shared_ptr<bb::Texture> StarPicture(int size, float outline);

// Registers the pictures above under their sprite names, with the interface's icons
// ("icon/<name>") and frames ("frame/<name>").
void RegisterGameSprites();
