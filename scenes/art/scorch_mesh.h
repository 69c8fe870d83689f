#pragma once
// A scorch: a flat disc 1 across facing +y, soot black at the heart thinning through brown burnt
// rings to nothing at a ragged rim (vertex alpha, so an unlit blended draw fades its edge). One
// shared mesh for every scorch decal.
#include "platform/engine/render/mesh.h"

bb::MeshHandle ScorchMesh();
