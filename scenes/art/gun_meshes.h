#pragma once
// The twelve guns as models made in code: receiver, barrel, stock, magazine and sight from
// parts, each gun one painted mesh. About 0.6 m long for rifles, along +z (the muzzle end),
// the grip near the origin.
#include "game/state/weapons.h"
#include "platform/engine/render/mesh.h"

// Built on first use and shared; null for Weapons::Null.
bb::MeshHandle GunMesh(Weapons gun);
