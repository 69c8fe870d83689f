#pragma once
// The render data components scenes carry, in one include.
#include "platform/engine/render/camera_view.h"
#include "platform/engine/render/frame_data.h"
#include "platform/engine/render/frame_pacer.h"
#include "platform/engine/render/light.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/mesh_builders.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/point_light.h"
#include "platform/engine/render/primitive_mesh.h"
#include "platform/engine/render/render_settings.h"
#include "platform/engine/render/ui_draw_list.h"
