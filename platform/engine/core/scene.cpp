/*
 * Keeps the registries of scenes and templates and builds objects from them. LoadScene and
 * LoadSceneAsync only check the name and hand a request to the current world; SwitchSceneNow looks
 * the name up again, destroys the old roots, runs the builder and raises sceneLoaded. Instantiate
 * runs a template's build function on a fresh root inside a BuildScope.
 */
#include "platform/engine/core/scene.h"

#include <map>
#include <vector>

#include "platform/engine/core/log.h"
#include "platform/engine/core/world.h"

namespace bb {

namespace {
// A static inside the function is built on first use, so Register also works from another file's
// static initialiser. The transparent less<> lets find take a string_view without making a string.
std::map<std::string, SceneManager::Builder, std::less<>>& SceneRegistry() {
  static std::map<std::string, SceneManager::Builder, std::less<>> r;
  return r;
}
std::map<std::string, std::unique_ptr<Template>, std::less<>>& TemplateRegistry() {
  static std::map<std::string, std::unique_ptr<Template>, std::less<>> r;
  return r;
}
}  // namespace

namespace SceneManager {
// Registering a name again replaces its builder.
void Register(std::string name, Builder builder) { SceneRegistry()[std::move(name)] = std::move(builder); }
bool Exists(std::string_view name) { return SceneRegistry().find(name) != SceneRegistry().end(); }
std::vector<std::string> Names() {
  std::vector<std::string> out;
  for (auto& [n, b] : SceneRegistry()) out.push_back(n);
  return out;
}
void LoadScene(std::string_view name) {
  if (!Exists(name)) {
    Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded: no such scene");
    return;
  }
  World::Current().RequestScene(std::string(name), nullptr);
}
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  op->sceneName = std::string(name);
  if (!Exists(name)) {
    Debug::LogError("Scene '" + std::string(name) + "' couldn't be loaded: no such scene");
    return op;
  }
  World::Current().RequestScene(std::string(name), op);
  return op;
}
std::string ActiveSceneName() {
  auto* w = World::CurrentOrNull();
  return w ? w->activeScene() : std::string();
}
Event<const std::string&>& sceneLoaded() {
  static Event<const std::string&> e;
  return e;
}
}  // namespace SceneManager

bool World::SwitchSceneNow(const std::string& name) {
  auto it = SceneRegistry().find(name);
  if (it == SceneRegistry().end()) {
    Debug::LogError("Scene '" + name + "' couldn't be loaded: no such scene");
    return false;
  }
  // Everything not marked to survive goes, with its handlers.
  std::vector<Ref<GameObject>> old;
  // Collected first as weak handles, because destroying one root can change roots_ or take other
  // collected roots with it; those then read as null and are skipped.
  for (GameObject* r : roots_)
    if (!r->surviving_) old.emplace_back(r);
  for (auto& r : old)
    if (r) DestroyNow(r.get());
  for (auto* s : serviceOrder_) s->OnSceneUnloaded();
  // The new name is in place before the builder runs; sceneLoaded waits until after EndBuild, once
  // the scene's objects have woken.
  activeScene_ = name;
  SceneManager::Builder builder = it->second;  // copy: a builder may register more scenes
  BeginBuild();
  builder();
  for (auto* s : serviceOrder_) s->OnSceneBuilt();
  EndBuild();
  SceneManager::sceneLoaded().Raise(name);
  return true;
}

namespace Templates {
const Template* Register(std::string name, std::function<void(GameObject&)> build) {
  // The name is copied here because it is moved into the registry key below, and raw is taken
  // before t gives up ownership.
  auto t = std::make_unique<Template>(Template{name, std::move(build)});
  auto* raw = t.get();
  std::unique_ptr<Template>& slot = TemplateRegistry()[std::move(name)];
  // One registered again keeps the old one alive: a template's address names it
  // for the whole run (the pools remember the last one asked for by address).
  static std::vector<std::unique_ptr<Template>> replaced;
  if (slot) replaced.push_back(std::move(slot));
  slot = std::move(t);
  return raw;
}
const Template* Find(std::string_view name) {
  auto it = TemplateRegistry().find(name);
  return it == TemplateRegistry().end() ? nullptr : it->second.get();
}
}  // namespace Templates

GameObject* Instantiate(const Template* t, Vector3 position, Quaternion rotation, Transform* parent) {
  if (!t) {
    Debug::LogError("Instantiate: the template is missing");
    return nullptr;
  }
  // Held until return, so the root is placed, built and renamed before the scope ends. The build
  // function still sees the plain template name, without "(Clone)".
  BuildScope scope;
  GameObject* root = GameObject::Create(t->name, parent);
  root->transform()->SetPosition(position);
  root->transform()->SetRotation(rotation);
  if (t->build) t->build(*root);
  root->name = t->name + "(Clone)";
  return root;
}

// Sets no pose itself, so the root keeps the local pose its build function gives it.
GameObject* Instantiate(const Template* t, Transform* parent) {
  if (!t) {
    Debug::LogError("Instantiate: the template is missing");
    return nullptr;
  }
  BuildScope scope;
  GameObject* root = GameObject::Create(t->name, parent);
  if (t->build) t->build(*root);
  root->name = t->name + "(Clone)";
  return root;
}

// Does nothing when no world is current.
void Destroy(Object* obj, float delaySeconds) {
  if (auto* w = World::CurrentOrNull()) w->Destroy(obj, delaySeconds);
}
void DestroyImmediate(Object* obj) {
  if (auto* w = World::CurrentOrNull()) w->DestroyImmediate(obj);
}
void DontDestroyOnLoad(GameObject* go) {
  if (go) World::Current().MarkSurviving(go);
}

}  // namespace bb
