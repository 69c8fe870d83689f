// click, slide, get, count, message, field, data, pref.
#include "app/drive/commands.h"
#include "app/drive/driver.h"
#include "app/drive/inspect.h"
#include "app/drive/object_find.h"
#include "app/drive/store_fields.h"
#include "platform/engine/core/engine.h"
#include "platform/engine/io/prefs.h"
#include "platform/engine/ui/graphic.h"
#include "platform/engine/ui/rect_transform.h"
#include "platform/engine/ui/screen.h"
#include "platform/engine/ui/selectable.h"
#include "platform/engine/ui/slider.h"
#include "platform/engine/ui/ui_lookup.h"

namespace drive {

// Turns one property of an object into JSON. An unknown property, or one that needs a component
// the object lacks, throws CommandError instead of returning null.
json ReadProperty(bb::GameObject& go, const std::string& prop) {
  if (prop == "active") return go.activeInHierarchy();
  if (prop == "activeSelf") return go.activeSelf();
  if (prop == "position") {
    bb::Vector3 p = go.transform()->position();
    return json::array({Num(p.x), Num(p.y), Num(p.z)});
  }
  if (prop == "center") {
    // The middle of its colliders (a skeleton's root stays where it was placed while its body walks).
    bb::Vector3 c = CenterOf(go);
    return json::array({Num(c.x), Num(c.y), Num(c.z)});
  }
  if (prop == "forward") {
    // Where the object faces, so a script can aim through the devices as a player looks.
    bb::Vector3 f = go.transform()->forward();
    return json::array({Num(f.x), Num(f.y), Num(f.z)});
  }
  if (prop == "text") {
    auto* t = go.GetComponent<bb::Text>();
    // Falls back to a text further down, inactive ones included, so naming a button can read the
    // label under it.
    if (!t) t = go.GetComponentInChildren<bb::Text>(true);
    if (!t) throw CommandError(go.name + " has no text");
    return t->text;
  }
  if (prop == "value") {
    auto* s = go.GetComponent<bb::Slider>();
    if (!s) throw CommandError(go.name + " is not a slider");
    return Num(s->value());
  }
  if (prop == "rect") {
    // Window pixels from the top left, so a script can send real mouse input at a widget's centre.
    auto* rt = go.GetComponent<bb::RectTransform>();
    if (!rt) throw CommandError(go.name + " is not a widget");
    bb::Rect r = rt->GetScreenRect();
    // The rect's y counts up from the bottom edge, so the top is the screen height less the rect's
    // upper edge. With a height of 1080, y 100 and rect height 50, top is 1080 - 150 = 930.
    float top = static_cast<float>(bb::Screen::height()) - (r.y + r.height);
    return json::array({Num(r.x), Num(top), Num(r.width), Num(r.height)});
  }
  if (prop == "interactable") {
    auto* s = go.GetComponent<bb::Selectable>();
    if (!s) throw CommandError(go.name + " is not a widget");
    return s->IsInteractable();
  }
  throw CommandError("unknown prop: " + prop);
}

namespace {

json Click(Driver&, const json& cmd) {
  // Inactive widgets are found so the refusal can say why.
  std::string why = bb::UI::Click(NeedObject(cmd, true));
  // An empty string means the click went through; anything else is the reason it was refused.
  if (!why.empty()) throw CommandError(why);
  return Ok();
}

json Slide(Driver&, const json& cmd) {
  bb::GameObject* go = NeedObject(cmd, true);
  std::string why = bb::UI::Slide(go, static_cast<float>(NeedNumber(cmd, "value")));
  if (!why.empty()) throw CommandError(why);
  // Reads the slider again after the move, so the reply carries the value it now holds, not the
  // number asked for.
  return Ok({{"value", Num(go->GetComponent<bb::Slider>()->value())}});
}

json Get(Driver&, const json& cmd) {
  // Inactive objects are accepted, otherwise "active" and "activeSelf" could never be answered
  // with false for a hidden object.
  bb::GameObject* go = NeedObject(cmd, true);
  return Ok({{"value", ReadProperty(*go, NeedString(cmd, "prop"))}});
}

// The widget with the gamepad's or keyboard's focus, by name ("" when none).
json Focused(Driver&, const json&) {
  for (bb::Selectable* s : bb::FindObjectsOfType<bb::Selectable>())
    if (s->focused() && s->gameObject()->activeInHierarchy()) return Ok({{"value", s->gameObject()->name}});
  return Ok({{"value", ""}});
}

// No match is a normal answer of 0 here, not an error as in the commands that need an object.
json Count(Driver&, const json& cmd) { return Ok({{"value", CountActive(NeedString(cmd, "name"))}}); }

json Message(Driver&, const json& cmd) {
  bb::GameObject* go = NeedObject(cmd, false);
  std::string message = NeedString(cmd, "message");
  bb::MessageArg arg;
  // A null argument counts as a missing one: both leave arg as it was default-constructed.
  if (auto it = cmd.find("arg"); it != cmd.end() && !it->is_null()) {
    // Integers must be tested first, because is_number is true for them as well. So 3 is sent as
    // an int and 3.0 as a float.
    if (it->is_number_integer()) {
      arg = it->get<int>();
    } else if (it->is_number()) {
      arg = it->get<float>();
    } else if (it->is_string()) {
      // A transform by object name.
      bb::GameObject* other = FindByName(it->get<std::string>(), true);
      if (!other) throw CommandError("arg not found: " + it->get<std::string>());
      arg = bb::Ref<bb::Transform>(other->transform());
    } else {
      throw CommandError("arg must be a number or an object name");
    }
  }
  go->SendMessage(message, arg);
  return Ok();
}

json Field(Driver&, const json& cmd) {
  // An absent name becomes an empty string, which makes ReadField search the whole scene for the
  // first component of the type.
  std::string name = cmd.contains("name") ? NeedString(cmd, "name") : std::string();
  FieldResult r = ReadField(NeedString(cmd, "component"), name, NeedString(cmd, "field"));
  if (!r.value) throw CommandError(r.error);
  return Ok({{"value", *r.value}});
}

json Data(Driver&, const json& cmd) {
  std::string field = NeedString(cmd, "field");
  auto v = ReadStoreField(field);
  // An empty optional means the name is not in the store table. Names carry their store as a
  // prefix, as in "GameData.passedLevel".
  if (!v) throw CommandError("unknown field: " + field);
  return Ok({{"value", *v}});
}

json Pref(Driver&, const json& cmd) {
  std::string key = NeedString(cmd, "key");
  std::string type = NeedString(cmd, "type");
  // Checked before the key is looked up, so a wrong type is reported even when the key does not
  // exist.
  if (type != "int" && type != "float" && type != "string") throw CommandError("type must be int, float or string");
  // An absent key answers null, which lets a script tell it from a stored 0 or empty string.
  if (!bb::PlayerPrefs::HasKey(key)) return Ok({{"value", nullptr}});
  if (type == "int") return Ok({{"value", bb::PlayerPrefs::GetInt(key)}});
  if (type == "float") return Ok({{"value", Num(bb::PlayerPrefs::GetFloat(key))}});
  return Ok({{"value", bb::PlayerPrefs::GetString(key)}});
}

}  // namespace

// Assigning through the index replaces a command already in the map under the same name, so the
// last registration wins.
void AddObjectCommands(std::map<std::string, Command>& t) {
  t["click"] = Click;
  t["slide"] = Slide;
  t["get"] = Get;
  t["count"] = Count;
  t["focused"] = Focused;
  t["message"] = Message;
  t["field"] = Field;
  t["data"] = Data;
  t["pref"] = Pref;
}

}  // namespace drive
