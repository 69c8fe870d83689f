#pragma once
// The flash at a gun's muzzle: a flat eight-pointed star facing the view with a short cone
// pushed forward out of it, one mesh, drawn unlit so it reads as light.
#include "platform/engine/render/mesh.h"

// Built once and shared by every gun; the star lies in XY, the cone points along +Z.
bb::MeshHandle MuzzleFlashMesh();
