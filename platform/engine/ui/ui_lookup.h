#pragma once
// Finding widgets by name or object path ("Canvas/PauseUI/ResumeBtn") and
// acting on them the way a player would: for tests and the drive mode.
#include <string>
#include <string_view>

namespace bb {

class GameObject;

namespace UI {
// The first segment names a root (or, failing that, any object, depth-first);
// the rest is a path of children. Inactive objects are found too.
GameObject* FindByPath(std::string_view path);
// Depth-first over the roots; active objects first, inactive ones when asked.
GameObject* FindByName(std::string_view name, bool includeInactive = false);
// Clicks a button (or flips a toggle). "" on success, else the reason it was refused.
std::string Click(GameObject* go);
// Moves a slider through its change listeners. "" on success, else the reason.
std::string Slide(GameObject* go, float value);
}  // namespace UI

}  // namespace bb
