#pragma once
// Pictures the widgets show (e.g. a downloaded icon) are the io layer's textures.
#include "platform/engine/io/image.h"
