#pragma once
// The twelve guns' looks, each one mesh made in code (see scenes/art/gun_meshes.h): shown in
// the offer slots and, smaller, as the first-person view model.
#include <string>

#include "game/state/weapons.h"
#include "platform/engine/core/engine.h"

// A model of `gun` named `name` below `parent`, about 0.6 m long along +z
// (the muzzle end). Null for Weapons::Null.
bb::GameObject* BuildGunModel(Weapons gun, const std::string& name, bb::Transform* parent);
