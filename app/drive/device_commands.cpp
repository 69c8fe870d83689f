// mouse, press, finger, pad: real device events through the window's own event queue, so a
// script or a test reaches the game the way a player's hands do (window only).
#include <utility>

#include "app/drive/commands.h"
#include "app/drive/driver.h"
#include "platform/engine/core/engine.h"

namespace drive {
namespace {

void Push(Driver& d, json event) {
  if (!d.hooks().pushEvent) throw CommandError("device events need the window");
  std::string why = d.hooks().pushEvent(event);
  if (!why.empty()) throw CommandError(why);
}

// Where to point: x and y in window pixels, or the centre of the widget `name` or `path` (its
// `get … "rect"`), which must be shown.
std::pair<double, double> Point(const json& cmd) {
  if (!cmd.contains("name") && !cmd.contains("path")) return {NeedNumber(cmd, "x"), NeedNumber(cmd, "y")};
  json r = ReadProperty(*NeedObject(cmd, false), "rect");
  return {r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2};
}

// "click" (move, down, up, a frame each), "down", "up" or "move".
json Mouse(Driver& d, const json& cmd) {
  std::string action = cmd.contains("action") ? NeedString(cmd, "action") : "click";
  std::string button = cmd.contains("button") ? NeedString(cmd, "button") : "left";
  if (button != "left" && button != "right") throw CommandError("button must be left or right");
  auto [x, y] = Point(cmd);
  json e{{"x", x}, {"y", y}, {"button", button}};
  auto send = [&](const char* type) {
    e["type"] = type;
    Push(d, e);
    d.Step();
  };
  if (action == "click") {
    send("mouse_move");
    send("mouse_down");
    send("mouse_up");
  } else if (action == "down" || action == "up" || action == "move") {
    send(("mouse_" + action).c_str());
  } else {
    throw CommandError("action must be click, down, up or move");
  }
  return Ok({{"frame", bb::Time::frameCount}, {"x", Num(x)}, {"y", Num(y)}});
}

// A key as the keyboard sends it: "tap" (down, a frame, up, a frame), "down" or "up"; `alt` holds Alt.
json Press(Driver& d, const json& cmd) {
  std::string action = cmd.contains("action") ? NeedString(cmd, "action") : "tap";
  json e{{"key", NeedString(cmd, "key")}, {"alt", cmd.value("alt", false)}};
  auto send = [&](const char* type) {
    e["type"] = type;
    Push(d, e);
    d.Step();
  };
  if (action == "tap") {
    send("key_down");
    send("key_up");
  } else if (action == "down" || action == "up") {
    send(("key_" + action).c_str());
  } else {
    throw CommandError("action must be tap, down or up");
  }
  return Ok({{"frame", bb::Time::frameCount}});
}

// A finger: "down", "move", "up" or "tap"; x and y in window pixels; `id` tells fingers apart.
json Finger(Driver& d, const json& cmd) {
  std::string action = NeedString(cmd, "action");
  auto [x, y] = Point(cmd);
  json e{{"x", x}, {"y", y}, {"id", NumberOr(cmd, "id", 1)}};
  auto send = [&](const char* type) {
    e["type"] = type;
    Push(d, e);
    d.Step();
  };
  if (action == "tap") {
    send("finger_down");
    send("finger_up");
  } else if (action == "down" || action == "move" || action == "up") {
    send(("finger_" + action).c_str());
  } else {
    throw CommandError("action must be down, move, up or tap");
  }
  return Ok({{"frame", bb::Time::frameCount}});
}

// A gamepad: `button` ("a", "b", "x", "y", "start", "back", "leftshoulder", "rightshoulder",
// "dpup", ...) with "tap", "down" or "up"; or `axis` ("leftx", "lefty", "rightx", "righty",
// "lefttrigger", "righttrigger") with a `value` from -1 to 1; or `connect` true/false (with
// `virtual` true: SDL's virtual gamepad, whose buttons and axes then take SDL's mapping).
json Pad(Driver& d, const json& cmd) {
  json e;
  if (cmd.contains("axis")) {
    double v = NeedNumber(cmd, "value");
    if (v < -1 || v > 1) throw CommandError("value must be from -1 to 1");
    e = {{"type", "pad_axis"}, {"axis", NeedString(cmd, "axis")}, {"value", v}};
    Push(d, e);
    d.Step();
  } else if (cmd.contains("button")) {
    std::string action = cmd.contains("action") ? NeedString(cmd, "action") : "tap";
    e = {{"button", NeedString(cmd, "button")}};
    auto send = [&](const char* type) {
      e["type"] = type;
      Push(d, e);
      d.Step();
    };
    if (action == "tap") {
      send("pad_down");
      send("pad_up");
    } else if (action == "down" || action == "up") {
      send(("pad_" + action).c_str());
    } else {
      throw CommandError("action must be tap, down or up");
    }
  } else if (cmd.contains("connect")) {
    const bool on = cmd.value("connect", true);
    // `virtual`: SDL's virtual gamepad, so the events take SDL's own game-controller path.
    if (cmd.value("virtual", false))
      Push(d, {{"type", on ? "pad_attach" : "pad_detach"}});
    else
      Push(d, {{"type", on ? "pad_added" : "pad_removed"}});
    d.Step();
    d.Step();
  } else {
    throw CommandError("pad needs button, axis or connect");
  }
  return Ok({{"frame", bb::Time::frameCount}});
}

}  // namespace

void AddDeviceCommands(std::map<std::string, Command>& t) {
  t["mouse"] = Mouse;
  t["press"] = Press;
  t["finger"] = Finger;
  t["pad"] = Pad;
}

}  // namespace drive
