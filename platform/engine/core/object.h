#pragma once
// Base of everything a scene owns, and Ref<T>: the weak handle that turns
// false once its target is destroyed.
#include <cstdint>
#include <memory>

namespace bb {

class Object;

namespace detail {
struct Handle {
  Object* target = nullptr;
};
}  // namespace detail

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  // False from the moment the object is gone (after its deferred destroy).
  bool IsAlive() const { return !destroyed_; }
  // True once Destroy has been asked for, until it takes effect.
  bool IsDestroyPending() const { return destroyPending_; }
  uint64_t GetInstanceID() const { return id_; }

  const std::shared_ptr<detail::Handle>& Handle();

 protected:
  friend class World;
  friend class GameObject;
  void Invalidate();

  std::shared_ptr<detail::Handle> handle_;
  uint64_t id_ = NextId();
  bool destroyed_ = false;
  bool destroyPending_ = false;

 private:
  static uint64_t NextId();
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) {  // NOLINT(google-explicit-constructor): handles read like pointers
    if (target) handle_ = static_cast<Object*>(target)->Handle();
  }
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    if (!handle_ || !handle_->target) return nullptr;
    return static_cast<T*>(handle_->target);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { handle_.reset(); }

 private:
  std::shared_ptr<detail::Handle> handle_;
};

}  // namespace bb
