#pragma once
// Base of everything a scene owns, and Ref<T>: the weak handle that turns
// false once its target is destroyed.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace bb {

class Object;

namespace detail {
struct Handle {
  Object* target = nullptr;
  uint32_t refs = 0;
};

// A counted pointer to a Handle. Scene objects and their handles belong to the
// main thread, so the count is a plain integer: copying a handle costs no
// locked instruction, which pooled objects do many times a frame.
class HandlePtr {
 public:
  HandlePtr() = default;
  HandlePtr(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
  explicit HandlePtr(Handle* h) : h_(h) {
    if (h_) ++h_->refs;
  }
  HandlePtr(const HandlePtr& o) : HandlePtr(o.h_) {}
  HandlePtr(HandlePtr&& o) noexcept : h_(std::exchange(o.h_, nullptr)) {}
  HandlePtr& operator=(const HandlePtr& o) {
    HandlePtr(o).swap(*this);
    return *this;
  }
  HandlePtr& operator=(HandlePtr&& o) noexcept {
    HandlePtr(std::move(o)).swap(*this);
    return *this;
  }
  ~HandlePtr() { Release(); }

  Handle* get() const { return h_; }
  Handle* operator->() const { return h_; }
  explicit operator bool() const { return h_ != nullptr; }
  void reset() {
    Release();
    h_ = nullptr;
  }
  void swap(HandlePtr& o) noexcept { std::swap(h_, o.h_); }

 private:
  void Release() {
    if (h_ && --h_->refs == 0) Free(h_);
  }
  static void Free(Handle* h);  // out of line: the last release is rare
  Handle* h_ = nullptr;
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

  const detail::HandlePtr& Handle() {
    if (!handle_) MakeHandle();
    return handle_;
  }

 protected:
  friend class World;
  friend class GameObject;
  void Invalidate();
  void MakeHandle();

  detail::HandlePtr handle_;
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
  detail::HandlePtr handle_;
};

}  // namespace bb
