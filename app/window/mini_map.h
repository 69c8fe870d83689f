#pragma once
// The level's mini-map: a round radar in a top corner showing the markers the
// skeletons and spiders carry (objects tagged "MiniMapPoint") around the player,
// turned with the view. The markers stay out of the 3-D view: they are the map's.
#include <string_view>

struct ImDrawList;

namespace bb {
class GameObject;
}

inline constexpr std::string_view kMiniMapTag = "MiniMapPoint";

bool IsMiniMapMarker(const bb::GameObject& go);
// Nothing without a player (the home screen) or while a panel stops the game.
void DrawMiniMap(ImDrawList& list, int width, int height);
