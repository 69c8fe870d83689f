#pragma once
// Values that cross the bridge to Java: nothing (void or null), text, int,
// bool, or an object. Objects are handles to instances of the stand-in
// classes, or to a game-side proxy of a Java interface.
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace bb {

class JavaProxy;
struct JavaInstance;

class JavaObject {
 public:
  JavaObject() = default;
  explicit JavaObject(std::shared_ptr<JavaInstance> instance) : instance_(std::move(instance)) {}
  // Wraps a game-side listener so it can be passed as an argument.
  static JavaObject FromProxy(std::shared_ptr<JavaProxy> proxy);

  explicit operator bool() const { return instance_ != nullptr; }
  bool operator==(const JavaObject& o) const { return instance_ == o.instance_; }
  const std::string& className() const;
  JavaInstance* instance() const { return instance_.get(); }

  // Calls an instance method by name. Unknown methods and null objects are
  // logged (as a Java exception would be) and give nothing.
  template <class... A>
  auto Call(const std::string& method, A&&... args) const;
  template <class R, class... A>
  R Call(const std::string& method, A&&... args) const;

 private:
  std::shared_ptr<JavaInstance> instance_;
};

using JavaValue = std::variant<std::monostate, std::string, int, bool, JavaObject>;
using JavaArgs = std::vector<JavaValue>;

// Literal texts must not become bools.
inline JavaValue ToJava(const char* s) { return std::string(s); }
template <class T>
JavaValue ToJava(T&& v) {
  return JavaValue(std::forward<T>(v));
}

// The value as R; a default R when it holds something else.
template <class R>
R JavaAs(const JavaValue& v) {
  if (const R* r = std::get_if<R>(&v)) return *r;
  return R{};
}

struct JavaInstance : std::enable_shared_from_this<JavaInstance> {
  std::string className;
  std::map<std::string, JavaValue> fields;  // the stand-in's own state
  std::shared_ptr<JavaProxy> proxy;         // set for proxy objects
};

JavaValue CallMethod(const JavaObject& self, const std::string& method, const JavaArgs& args);

template <class... A>
auto JavaObject::Call(const std::string& method, A&&... args) const {
  return CallMethod(*this, method, JavaArgs{ToJava(std::forward<A>(args))...});
}

template <class R, class... A>
R JavaObject::Call(const std::string& method, A&&... args) const {
  return JavaAs<R>(CallMethod(*this, method, JavaArgs{ToJava(std::forward<A>(args))...}));
}

}  // namespace bb
