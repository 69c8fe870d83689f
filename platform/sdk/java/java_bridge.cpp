/*
 * Emulates Java classes with a registry of functions keyed by class and method name. JavaClass
 * resolves its definition once, at construction, while calls on an object go to its proxy or look
 * up its class by name each time. Calls back into the game wait in JavaRuntime, under a mutex,
 * until OnInput runs them. Failures are logged and answered with an empty value instead of an
 * exception.
 */
#include "platform/sdk/java/java_bridge.h"

#include <algorithm>
#include <unordered_map>

#include "platform/engine/core/log.h"
#include "platform/engine/core/time.h"

namespace bb {

void RegisterUnionFcmClasses();  // union_fcm_sdk.cpp

namespace {

// A function-local static is built on first use, so classes can be registered even during static
// initialisation.
std::unordered_map<std::string, JavaClassDef>& Registry() {
  static std::unordered_map<std::string, JavaClassDef> registry;
  return registry;
}

JavaObject& ActivitySlot() {
  static JavaObject activity;
  return activity;
}

void RegisterEngineClasses() {
  JavaClassDef activity{kActivityClass, nullptr, {}, {}};
  activity.methods["finish"] = [](JavaInstance& self, const JavaArgs&) {
    self.fields["finished"] = true;
    Debug::Log("[java] activity finished");
    return JavaValue{};
  };
  JavaClasses::Register(std::move(activity));

  JavaClassDef player{kGamePlayerClass, nullptr, {}, {}};
  player.statics["currentActivity"] = [](const JavaArgs&) { return JavaValue{Android::CurrentActivity()}; };
  JavaClasses::Register(std::move(player));
}

// Runs from Find, not from Register. The two registration functions must therefore not call Find
// or construct a JavaClass: re-entering call_once on the same flag would deadlock.
void EnsureBuiltins() {
  static std::once_flag once;
  std::call_once(once, [] {
    RegisterEngineClasses();
    RegisterUnionFcmClasses();
  });
}

}  // namespace

namespace JavaClasses {
void Register(JavaClassDef def) {
  // The name is copied first because def is moved from in the next statement.
  std::string name = def.name;
  Registry()[name] = std::move(def);
}
// The pointer stays good when more classes are added, since unordered_map does not move its
// elements. Registering a name again assigns into the same element, so existing handles see the
// new definition.
const JavaClassDef* Find(const std::string& name) {
  EnsureBuiltins();
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}
}  // namespace JavaClasses

JavaObject JavaObject::FromProxy(std::shared_ptr<JavaProxy> proxy) {
  if (!proxy) return {};
  auto inst = std::make_shared<JavaInstance>();
  // Read before the proxy is moved away. The interface name serves as class name, which lets a
  // callee check what kind of listener it was given.
  inst->className = proxy->javaInterface();
  inst->proxy = std::move(proxy);
  return JavaObject(inst);
}

const std::string& JavaObject::className() const {
  static const std::string none;
  return instance_ ? instance_->className : none;
}

JavaValue CallMethod(const JavaObject& self, const std::string& method, const JavaArgs& args) {
  JavaInstance* inst = self.instance();
  if (!inst) {
    Debug::LogError("[java] NullPointerException: " + method + " on a null object");
    return {};
  }
  // A proxy answers for itself; its interface name need not be registered.
  if (inst->proxy) return inst->proxy->Invoke(method, args);
  if (const JavaClassDef* def = JavaClasses::Find(inst->className)) {
    auto it = def->methods.find(method);
    if (it != def->methods.end()) return it->second(*inst, args);
  }
  Debug::LogError("[java] NoSuchMethodError: " + inst->className + "." + method);
  return {};
}

JavaClass::JavaClass(const std::string& name) : name_(name), def_(JavaClasses::Find(name)) {
  if (!def_) Debug::LogError("[java] ClassNotFoundException: " + name);
}

JavaObject JavaClass::NewArgs(const JavaArgs& args) const {
  if (!def_ || !def_->constructor) {
    Debug::LogError("[java] no constructor of " + name_);
    return {};
  }
  // Owned by a shared_ptr before the constructor runs, so that code given the instance may call
  // shared_from_this.
  auto inst = std::make_shared<JavaInstance>();
  inst->className = name_;
  def_->constructor(*inst, args);
  return JavaObject(inst);
}

JavaValue JavaClass::CallStaticArgs(const std::string& method, const JavaArgs& args) const {
  // No message here: the constructor has already logged a name it could not find.
  if (!def_) return {};
  auto it = def_->statics.find(method);
  if (it == def_->statics.end()) {
    Debug::LogError("[java] NoSuchMethodError: static " + name_ + "." + method);
    return {};
  }
  return it->second(args);
}

// ---------------------------------------------------------------- runtime

void JavaRuntime::Post(std::function<void()> fn) {
  std::lock_guard lock(mutex_);
  posted_.push_back(std::move(fn));
}

void JavaRuntime::PostLater(std::function<void()> fn, double delaySeconds, const void* owner) {
  std::lock_guard lock(mutex_);
  // Stores an absolute due time on the unscaled clock, so the delay does not depend on when
  // OnInput first sees the entry.
  later_.push_back({Time::unscaledTimeD + delaySeconds, std::move(fn), owner});
}

void JavaRuntime::CancelLater(const void* owner) {
  std::lock_guard lock(mutex_);
  // A null owner cancels nothing, otherwise it would remove all untagged calls. Calls that OnInput
  // has already taken into its batch are not affected.
  std::erase_if(later_, [&](const Later& l) { return owner && l.owner == owner; });
}

size_t JavaRuntime::pendingCalls() const {
  std::lock_guard lock(mutex_);
  return posted_.size() + later_.size();
}

// Takes the whole batch under the lock, posted calls first, then due delayed ones. Anything
// scheduled by a call in the batch waits for the next OnInput, even with zero delay.
void JavaRuntime::OnInput() {
  std::vector<std::function<void()>> now;
  {
    std::lock_guard lock(mutex_);
    now.swap(posted_);
    double t = Time::unscaledTimeD;
    // Moves due entries to the back, keeping the order in which they were scheduled, not that of
    // their due times: at time 5, entries due at 4, 6 and 3 leave 6 queued and run 4, then 3.
    auto due = std::stable_partition(later_.begin(), later_.end(), [t](const Later& l) { return l.at > t; });
    for (auto it = due; it != later_.end(); ++it) now.push_back(std::move(it->fn));
    later_.erase(due, later_.end());
  }
  // Outside the lock: a call may post or schedule more.
  for (auto& fn : now) fn();
}

// ---------------------------------------------------------------- activity

namespace Android {
JavaObject CurrentActivity() {
  JavaObject& a = ActivitySlot();
  if (!a) {
    // Built by hand because the activity class is registered without a constructor, so New would
    // refuse it. The copies returned share this one instance.
    auto inst = std::make_shared<JavaInstance>();
    inst->className = kActivityClass;
    a = JavaObject(inst);
  }
  return a;
}

bool ActivityFinished() {
  JavaObject a = CurrentActivity();
  // Before "finish" is called the field does not exist; the lookup then adds an empty value, which
  // reads as false.
  return JavaAs<bool>(a.instance()->fields["finished"]);
}

void ResetCurrentActivity() { ActivitySlot() = JavaObject(); }
}  // namespace Android

}  // namespace bb
