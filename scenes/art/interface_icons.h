#pragma once
// The interface's icons drawn in code: white shapes with soft edges on a clear ground, tinted
// by the Image that shows them. Registered in the sprite library as "icon/<name>" so any panel
// can name them: health, ammo, pause, reload, next (next gun), zoom, video, lock, star, reticle (the
// sniper scope's view).
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/io/image.h"

// The names that exist, in a fixed order.
const std::vector<std::string_view>& InterfaceIconNames();
// A `size` x `size` RGBA picture; null for an unknown name.
std::shared_ptr<bb::Texture> InterfaceIcon(std::string_view name, int size = 64);
// Registers every icon under "icon/<name>", each drawn when it is first looked up.
void RegisterInterfaceIcons(int size = 64);
