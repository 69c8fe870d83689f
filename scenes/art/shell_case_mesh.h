#pragma once
// A spent brass case, about life size (9 mm across, 4 cm long), along +z with its open mouth
// forward: a rimmed base with a dark primer, the body and a slightly narrower neck. One shared mesh
// for every ejected shell, drawn "Metal".
#include "platform/engine/render/mesh.h"

bb::MeshHandle ShellCaseMesh();
