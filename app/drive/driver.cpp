/*
 * Turns one line of JSON into a command call and the result back into one line. ExecuteLine parses
 * within limits, Execute finds the command in the table and turns its exceptions into error
 * results, and commands call back into Step to run frames. The Need helpers report bad fields by
 * throwing, so they rely on being called under Execute. Once stepFrame reports the end, each later
 * Step returns false without running a frame.
 */
#include "app/drive/driver.h"

#include <cmath>

#include "app/drive/commands.h"
#include "app/drive/drive_line.h"
#include "app/drive/object_find.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/io/bounded_json.h"

namespace drive {
namespace {

const std::map<std::string, Command>& Table() {
  static const std::map<std::string, Command> table = [] {
    std::map<std::string, Command> t;
    AddFlowCommands(t);
    AddObjectCommands(t);
    AddPlayerCommands(t);
    AddServiceCommands(t);
    AddDeviceCommands(t);
    return t;
  }();
  return table;
}

json Fail(const std::string& error) { return json{{"ok", false}, {"error", error}}; }

}  // namespace

std::string NeedString(const json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_string()) throw CommandError(std::string("missing or not a string: ") + key);
  return it->get<std::string>();
}

double NeedNumber(const json& cmd, const char* key) {
  auto it = cmd.find(key);
  if (it == cmd.end() || !it->is_number()) throw CommandError(std::string("missing or not a number: ") + key);
  double v = it->get<double>();
  // Range checks written as v < low || v > high let NaN through, because both comparisons are
  // false, so it has to stop here.
  if (!std::isfinite(v)) throw CommandError(std::string("not a finite number: ") + key);
  return v;
}

double NumberOr(const json& cmd, const char* key, double fallback) {
  return cmd.contains(key) ? NeedNumber(cmd, key) : fallback;
}

bb::GameObject* NeedObject(const json& cmd, bool includeInactive) {
  // When both fields are given, path wins and name is not read.
  if (cmd.contains("path")) {
    std::string path = NeedString(cmd, "path");
    bb::GameObject* go = FindByPath(path);
    if (!go || (!includeInactive && !go->activeInHierarchy())) throw CommandError("not found: " + path);
    return go;
  }
  std::string name = NeedString(cmd, "name");
  bb::GameObject* go = FindByName(name, includeInactive);
  if (!go) throw CommandError("not found: " + name);
  return go;
}

// For example, 1.23456 becomes 12345.6, rounds to 12346 and returns 1.2346.
double Num(double v) { return std::round(v * 10000.0) / 10000.0; }

json Ok(json fields) {
  json out{{"ok", true}};
  for (auto& [k, v] : fields.items()) out[k] = v;
  return out;
}

Driver::Driver(DriveHooks hooks) : hooks_(std::move(hooks)) {}

bool Driver::Step() {
  if (ended_ || !hooks_.stepFrame) return false;
  if (!hooks_.stepFrame()) {
    ended_ = true;
    quit_ = true;
    return false;
  }
  return true;
}

bool Driver::StepSeconds(double seconds, const std::function<void()>& beforeEachFrame) {
  double end = bb::Time::unscaledTimeD + seconds;
  // Frame times add up with rounding errors: ten steps of 0.1 sum to just under 1.0, and without
  // the tolerance a one-second wait would run an eleventh frame.
  while (bb::Time::unscaledTimeD < end - 1e-6) {
    if (beforeEachFrame) beforeEachFrame();
    if (!Step()) return false;
  }
  return true;
}

json Driver::Execute(const json& command) {
  if (!command.is_object()) return Fail("a command is a JSON object");
  auto it = command.find("cmd");
  if (it == command.end() || !it->is_string()) return Fail("missing cmd");
  std::string name = it->get<std::string>();
  auto c = Table().find(name);
  if (c == Table().end()) return Fail("unknown command: " + bb::LogExcerpt(name));
  try {
    return c->second(*this, command);
  } catch (const CommandError& e) {
    // CommandError is itself a std::exception, so this handler must come first to keep its message
    // free of the "failed: " prefix.
    return Fail(e.what());
  } catch (const std::exception& e) {
    return Fail(std::string("failed: ") + e.what());
  }
}

std::string Driver::ExecuteLine(std::string_view line) {
  if (line.find_first_not_of(" \t\r\n") == std::string_view::npos) return "";
  std::string why;
  std::optional<json> cmd = bb::ParseBoundedJson(line, {kMaxDriveLineBytes, 32}, &why);
  json out = cmd ? Execute(*cmd) : Fail(why == "not valid JSON" ? "malformed JSON" : "command " + why);
  // Indent -1 keeps the result on one line, and the replace handler substitutes invalid UTF-8
  // where the default one would throw.
  return out.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace drive
