#pragma once
// Base of components the whole process has exactly one of: found in the
// loaded scenes or created on first use, and kept across scene loads.
// Each T has its own instance, lock and quitting flag.
#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <typeinfo>

#include "platform/engine/core/world.h"

// Namespace-qualified name of T in dotted form ("PellSDK.PellAds").
template <class T>
std::string SingletonTypeName() {
  int status = 0;
  char* raw = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && raw) ? raw : typeid(T).name();
  std::free(raw);
  for (size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at + 1)) name.replace(at, 2, ".");
  return name;
}

template <class T>
class Singleton : public bb::Component {
 public:
  // The single T, found or created; nothing once a T has been destroyed.
  static T* Instance() {
    if (applicationIsQuitting) return nullptr;
    std::lock_guard<std::mutex> guard(_lock);
    if (!_instance || _instance->IsDestroyPending()) {
      _instance = bb::FindObjectOfType<T>();
      // Several copies in the scenes: hand out the one found, create nothing. Counted like
      // the find above (active ones only), so inactive copies never leave the caller empty-handed.
      if (bb::FindObjectsOfType<T>().size() > 1) return _instance.get();
      if (!_instance) {
        if (!bb::World::CurrentOrNull()) return nullptr;
        bb::GameObject* go = bb::GameObject::Create("(singleton) " + SingletonTypeName<T>());
        _instance = go->AddComponent<T>();
        bb::DontDestroyOnLoad(go);
      }
    }
    return _instance.get();
  }

  // A derived OnDestroy must call this one.
  void OnDestroy() override { applicationIsQuitting = true; }

  // A new world is a new run of the game (tests and tools start several).
  static void ResetForNewRun() {
    std::lock_guard<std::mutex> guard(_lock);
    _instance.reset();
    applicationIsQuitting = false;
  }

 protected:
  static inline bb::Ref<T> _instance;
  static inline std::mutex _lock;
  static inline bool applicationIsQuitting = false;
};
