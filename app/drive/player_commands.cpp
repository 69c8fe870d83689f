// key, hold, look_at, teleport.
#include "app/drive/commands.h"
#include "app/drive/driver.h"
#include "app/drive/object_find.h"
#include "app/drive/player_access.h"
#include "platform/engine/app/input.h"
#include "platform/fps/player_controller.h"
#include "platform/fps/player_input.h"

namespace drive {
namespace {

json Key(Driver& d, const json& cmd) {
  std::string name = NeedString(cmd, "key");
  auto key = bb::Input::KeyFromName(name);
  if (!key) throw CommandError("unknown key: " + name);
  // Down for the next frame, up at the one after.
  bb::Input::TapKey(*key);
  d.Step();
  return Ok({{"frame", bb::Time::frameCount}});
}

// Sets or clears one held command.
bool SetHeld(bb::FpsInputState& s, const std::string& input, bool on) {
  float v = on ? 1.0f : 0.0f;
  if (input == "fire")
    s.fire = on;
  else if (input == "forward")
    s.move.y = v;
  else if (input == "back")
    s.move.y = -v;
  else if (input == "left")
    s.move.x = -v;
  else if (input == "right")
    s.move.x = v;
  else
    return false;
  return true;
}

// The live object of that name nearest the player (the bot's rule), so a script
// passes over a dead skeleton of the same name; any live one without a player.
bb::GameObject* NearestToPlayer(const std::string& name) {
  bb::PlayerController* p = FindPlayer();
  return NearestLive(name, p ? p->transform()->position() : bb::Vector3::zero());
}

json Hold(Driver& d, const json& cmd) {
  std::string input = NeedString(cmd, "input");
  double seconds = NeedNumber(cmd, "seconds");
  if (seconds < 0 || seconds > 3600) throw CommandError("seconds must be from 0 to 3600");
  bb::FpsInputState probe;
  if (!SetHeld(probe, input, true)) throw CommandError("unknown input: " + input);
  bb::Ref<bb::PlayerInput> player(FindPlayerInput());
  if (!player) throw CommandError("no player in the scene");
  bb::Ref<bb::GameObject> track;
  if (cmd.contains("track")) {
    std::string name = NeedString(cmd, "track");
    track = bb::Ref<bb::GameObject>(NearestToPlayer(name));
    if (!track) throw CommandError("not found: " + name);
  }
  SetHeld(player->held, input, true);
  d.StepSeconds(seconds, [&] {
    // A tracked object that is gone or hidden simply stops being followed.
    if (track && track->activeInHierarchy()) LookAtObject(*track);
  });
  if (player) SetHeld(player->held, input, false);
  return Ok({{"time", Num(bb::Time::timeD)}});
}

json LookAt(Driver&, const json& cmd) {
  bb::GameObject* go = NeedObject(cmd, false);
  std::string why = LookAtObject(*go);
  if (!why.empty()) throw CommandError(why);
  auto* p = FindPlayer();
  return Ok({{"yaw", Num(p->yaw())}, {"pitch", Num(p->pitch())}});
}

json Teleport(Driver&, const json& cmd) {
  std::string near = NeedString(cmd, "near");
  bb::GameObject* go = NearestToPlayer(near);
  if (!go) throw CommandError("not found: " + near);
  std::string why = TeleportNear(*go, static_cast<float>(NumberOr(cmd, "distance", 3)));
  if (!why.empty()) throw CommandError(why);
  bb::Vector3 p = FindPlayer()->transform()->position();
  return Ok({{"position", json::array({Num(p.x), Num(p.y), Num(p.z)})}});
}

}  // namespace

void AddPlayerCommands(std::map<std::string, Command>& t) {
  t["key"] = Key;
  t["hold"] = Hold;
  t["look_at"] = LookAt;
  t["teleport"] = Teleport;
}

}  // namespace drive
