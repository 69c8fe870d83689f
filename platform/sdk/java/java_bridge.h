#pragma once
// The bridge to the platform's Java classes, as the game uses it: class
// handles by name, constructors, instance and static calls by method name,
// listener proxies by interface name, and the engine's current activity.
// Behind it sit stand-in classes registered by name (this machine has no
// Java); a missing class or method is logged and answered with nothing.
// Calls from Java into proxies are queued and delivered on the main thread.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "platform/engine/core/world.h"
#include "platform/sdk/java/java_value.h"

namespace bb {

// A game-side implementation of a Java interface.
class JavaProxy {
 public:
  explicit JavaProxy(std::string javaInterface) : javaInterface_(std::move(javaInterface)) {}
  virtual ~JavaProxy() = default;
  const std::string& javaInterface() const { return javaInterface_; }
  // Called (on the main thread) when Java calls a method of the interface.
  virtual JavaValue Invoke(const std::string& method, const JavaArgs& args) = 0;

 private:
  std::string javaInterface_;
};

// How a stand-in class behaves.
struct JavaClassDef {
  using Method = std::function<JavaValue(JavaInstance& self, const JavaArgs& args)>;
  using Static = std::function<JavaValue(const JavaArgs& args)>;
  std::string name;
  Method constructor;  // empty: the class cannot be constructed
  std::map<std::string, Method> methods;
  std::map<std::string, Static> statics;
};

namespace JavaClasses {
void Register(JavaClassDef def);
const JavaClassDef* Find(const std::string& name);
}  // namespace JavaClasses

class JavaClass {
 public:
  JavaClass() = default;
  // Logs when there is no such class; the handle is then invalid.
  explicit JavaClass(const std::string& name);
  bool valid() const { return def_ != nullptr; }
  const std::string& name() const { return name_; }

  template <class... A>
  JavaObject New(A&&... args) const {
    return NewArgs(JavaArgs{ToJava(std::forward<A>(args))...});
  }
  template <class... A>
  JavaValue CallStatic(const std::string& method, A&&... args) const {
    return CallStaticArgs(method, JavaArgs{ToJava(std::forward<A>(args))...});
  }
  template <class R, class... A>
  R CallStatic(const std::string& method, A&&... args) const {
    return JavaAs<R>(CallStaticArgs(method, JavaArgs{ToJava(std::forward<A>(args))...}));
  }

  JavaObject NewArgs(const JavaArgs& args) const;
  JavaValue CallStaticArgs(const std::string& method, const JavaArgs& args) const;

 private:
  std::string name_;
  const JavaClassDef* def_ = nullptr;
};

// The world's side of the bridge: the queue of calls from Java to the game.
class JavaRuntime : public WorldService {
 public:
  // Thread-safe; `fn` runs at the next frame's input step.
  void Post(std::function<void()> fn);
  // Runs `fn` on the main thread `delaySeconds` of real time from now; `owner` tags it for CancelLater.
  void PostLater(std::function<void()> fn, double delaySeconds, const void* owner = nullptr);
  void CancelLater(const void* owner);
  size_t pendingCalls() const;

  void OnInput() override;

  static JavaRuntime& Get() { return World::Current().Service<JavaRuntime>(); }

 private:
  struct Later {
    double at;
    std::function<void()> fn;
    const void* owner;
  };
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> posted_;
  std::vector<Later> later_;
};

// The engine's player class and its current activity ("finish" ends it).
inline constexpr const char* kGamePlayerClass = "bb.engine.GamePlayer";
inline constexpr const char* kActivityClass = "android.app.Activity";
namespace Android {
// The one activity of the process; a fresh one after ResetCurrentActivity (tests).
JavaObject CurrentActivity();
bool ActivityFinished();
void ResetCurrentActivity();
}  // namespace Android

}  // namespace bb
