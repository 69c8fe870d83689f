#pragma once
// The drive mode's commands, grouped by what they touch. Each takes the
// command object and returns the result object; a refusal throws
// CommandError with the reason.
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace bb {
class GameObject;
}

namespace drive {

class Driver;
using json = nlohmann::json;
using Command = json (*)(Driver&, const json&);

struct CommandError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Field helpers: a missing or mistyped field is a CommandError naming it.
std::string NeedString(const json& cmd, const char* key);
double NeedNumber(const json& cmd, const char* key);
double NumberOr(const json& cmd, const char* key, double fallback);
// `name` or `path`; inactive objects are found too when asked.
bb::GameObject* NeedObject(const json& cmd, bool includeInactive);
// Floats as short decimals (4 places) so results read cleanly.
double Num(double v);

json Ok(json fields = json::object());

void AddFlowCommands(std::map<std::string, Command>& table);    // wait frames until scene time load quit
void AddObjectCommands(std::map<std::string, Command>& table);  // click slide get count focused message field data pref
void AddPlayerCommands(std::map<std::string, Command>& table);  // key hold look_at teleport
void AddServiceCommands(std::map<std::string, Command>& table);  // ads banner_close clock log analytics screenshot
void AddDeviceCommands(std::map<std::string, Command>& table);   // mouse press finger pad (window only)

// The value of a property for `get` and `until`.
json ReadProperty(bb::GameObject& go, const std::string& prop);

}  // namespace drive
