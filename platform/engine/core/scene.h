#pragma once
// Scenes are builders registered by name; templates (prefabs) are named
// factories of object trees. Both are process-wide registries.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/event.h"
#include "platform/engine/core/math.h"

namespace bb {

class GameObject;
class Transform;

struct AsyncOperation {
  bool allowSceneActivation = true;
  float progress = 0;  // 0.9 once loaded and waiting for activation, 1 when done
  bool isDone = false;
  std::string sceneName;
};

namespace SceneManager {
using Builder = std::function<void()>;
void Register(std::string name, Builder builder);
bool Exists(std::string_view name);
std::vector<std::string> Names();
// Switches at the end of the frame. An unknown name logs one line and changes nothing.
void LoadScene(std::string_view name);
std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
std::string ActiveSceneName();
// Raised after a scene's objects have woken, with the scene's name.
Event<const std::string&>& sceneLoaded();
}  // namespace SceneManager

// A named factory: `build` fills the fresh root object (children, components).
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
};

namespace Templates {
const Template* Register(std::string name, std::function<void(GameObject& root)> build);
const Template* Find(std::string_view name);  // null when unknown
}  // namespace Templates

// A copy named "<template>(Clone)", placed (world pose) before it wakes.
GameObject* Instantiate(const Template* t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);
// A copy at the template's own local pose under `parent`.
GameObject* Instantiate(const Template* t, Transform* parent = nullptr);

}  // namespace bb
