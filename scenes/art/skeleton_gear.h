#pragma once
// The kinds' extra pieces made in code, each in its own object's frame (see the skeleton
// template): the dark kind's helmet, straps and shoulder plates, the fresh kind's moss and
// rags, the mage's hat, mantle and staff. Painted in the mesh; drawn with a white renderer.
#include <string_view>

#include "platform/engine/render/mesh.h"

// Null for a name that has no made mesh.
bb::MeshHandle SkeletonGearMesh(std::string_view variantName);
