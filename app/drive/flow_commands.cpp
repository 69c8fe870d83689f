// wait, frames, until, scene, time, load, quit.
#include "app/drive/commands.h"
#include "app/drive/driver.h"
#include "app/drive/object_find.h"
#include "platform/engine/core/engine.h"

namespace drive {
namespace {

// Long enough for any level; short enough that a typo does not hang a run.
constexpr double kMaxSeconds = 3600;
constexpr int kMaxFrames = 1'000'000;

json TimeFields() {
  return json{{"time", Num(bb::Time::timeD)},
              {"unscaledTime", Num(bb::Time::unscaledTimeD)},
              {"timeScale", Num(bb::Time::timeScale)},
              {"frame", bb::Time::frameCount}};
}

json Wait(Driver& d, const json& cmd) {
  double s = NeedNumber(cmd, "seconds");
  if (s < 0 || s > kMaxSeconds) throw CommandError("seconds must be from 0 to 3600");
  d.StepSeconds(s);
  return Ok({{"time", Num(bb::Time::timeD)}, {"scene", bb::SceneManager::ActiveSceneName()}});
}

json Frames(Driver& d, const json& cmd) {
  double n = NeedNumber(cmd, "n");
  if (n < 0 || n > kMaxFrames || n != static_cast<int>(n)) throw CommandError("n must be a whole number from 0");
  for (int i = 0; i < static_cast<int>(n) && d.Step(); ++i) {
  }
  return Ok({{"frame", bb::Time::frameCount}, {"scene", bb::SceneManager::ActiveSceneName()}});
}

json Until(Driver& d, const json& cmd) {
  std::string name = NeedString(cmd, "name");
  std::string prop = NeedString(cmd, "prop");
  if (!cmd.contains("equals")) throw CommandError("missing: equals");
  const json& want = cmd["equals"];
  double timeout = NumberOr(cmd, "timeout", 10);
  if (timeout < 0 || timeout > kMaxSeconds) throw CommandError("timeout must be from 0 to 3600");
  double end = bb::Time::unscaledTimeD + timeout;
  json last = nullptr;
  for (;;) {
    // The object may come and go while frames run: look it up each time. "exists" waits for an
    // object to appear or to be destroyed.
    bb::GameObject* go = FindByName(name, true);
    if (prop == "exists")
      last = go != nullptr;
    else if (go)
      last = ReadProperty(*go, prop);
    if ((go || prop == "exists") && last == want) return Ok({{"value", last}, {"time", Num(bb::Time::timeD)}});
    if (bb::Time::unscaledTimeD >= end - 1e-6 || d.quitRequested()) break;
    if (!d.Step()) break;
  }
  return json{{"ok", false}, {"error", "timeout"}, {"value", last}};
}

json Scene(Driver&, const json&) { return Ok({{"value", bb::SceneManager::ActiveSceneName()}}); }

json TimeCmd(Driver&, const json&) { return Ok(TimeFields()); }

json Load(Driver& d, const json& cmd) {
  std::string scene = NeedString(cmd, "scene");
  if (!bb::SceneManager::Exists(scene)) throw CommandError("unknown scene: " + scene);
  bb::SceneManager::LoadScene(scene);
  // The switch happens at the end of a frame.
  d.Step();
  return Ok({{"scene", bb::SceneManager::ActiveSceneName()}});
}

json Quit(Driver& d, const json&) {
  d.RequestQuit();
  return Ok();
}

}  // namespace

void AddFlowCommands(std::map<std::string, Command>& t) {
  t["wait"] = Wait;
  t["frames"] = Frames;
  t["until"] = Until;
  t["scene"] = Scene;
  t["time"] = TimeCmd;
  t["load"] = Load;
  t["quit"] = Quit;
}

}  // namespace drive
