#pragma once
// Routines: C++20 coroutines run by the world's scheduler, each owned by a
// component. A routine is a member function returning Routine that awaits
// WaitForSeconds, WaitForSecondsRealtime, NextFrame, EndOfFrame, WaitUntil,
// WaitWhile or another Routine. Parameters are taken by value.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <new>
#include <string>
#include <type_traits>
#include <utility>

#include "platform/engine/core/recycled_memory.h"

namespace bb {

class Component;
class Routine;

namespace detail {

enum class WaitKind : uint8_t { None, NextFrame, GameTime, RealTime, Predicate, EndOfFrame };

// One started routine: the root frame, the frame that is waiting, and what it waits for.
struct RoutineTask {
  Component* owner = nullptr;
  std::string name;
  uint64_t id = 0;
  std::coroutine_handle<> root;
  std::coroutine_handle<> leaf;
  WaitKind wait = WaitKind::None;
  double until = 0;
  int minFrame = 0;
  bool (*predicate)(void*) = nullptr;
  void* predicateState = nullptr;
  // WaitUntil/WaitWhile move their predicate here: g++ 12 destroys the awaiter
  // temporaries of a coroutine destroyed while suspended twice, so awaiters
  // must hold nothing that owns memory while they wait.
  std::function<bool()> predicateFn;
  bool predicateNegated = false;
  bool running = false;
  bool finished = false;
  bool dead = false;  // stopped or finished; its frames are freed
};

RoutineTask* CurrentTaskOf(std::coroutine_handle<> h);
void SetWait(RoutineTask* t, WaitKind kind, double until);

}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineTask* task = nullptr;
    std::coroutine_handle<> parent;
    std::exception_ptr error;

    // Frames come from the recycled blocks: a pooled object restarting its
    // routine on every spawn makes no heap call once warm.
    static void* operator new(std::size_t size) {
      if (void* p = RecycledAlloc(size)) return p;
      throw std::bad_alloc();
    }
    static void operator delete(void* p) noexcept { RecycledFree(p); }

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.parent) {
          if (p.task) p.task->leaf = p.parent;
          return p.parent;
        }
        if (p.task) p.task->finished = true;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(h_); }
  Handle handle() const { return h_; }
  Handle release() { return std::exchange(h_, {}); }

  // Awaiting a routine runs it as a nested step of the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  std::coroutine_handle<> await_suspend(Handle parent) noexcept {
    auto& p = h_.promise();
    p.task = parent.promise().task;
    p.parent = parent;
    if (p.task) p.task->leaf = h_;
    return h_;
  }
  void await_resume() {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
  }

 private:
  void Reset() {
    if (h_) h_.destroy();
    h_ = {};
  }
  Handle h_;
};

// Resumes once this many seconds of game time have passed (frozen at time scale 0).
struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after this many seconds of unscaled time.
struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes in the next frame's routine phase.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after this frame has been drawn.
struct EndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// g++ 12 destroys the temporaries of a co_await expression twice when the
// coroutine is destroyed while suspended there. A lambda written inside
// `co_await WaitUntil{...}` may therefore capture only trivially destructible
// things (this, pointers, numbers); a predicate that owns memory is built
// outside the expression and passed as a std::function, which the wait moves
// into its routine's own storage when it suspends.
template <class F>
concept SafeInlinePredicate = std::is_trivially_destructible_v<std::decay_t<F>> && std::is_invocable_r_v<bool, F&>;

// Resumes in the first routine phase (from the next frame on) where pred() is true.
struct WaitUntil {
  std::function<bool()> pred;
  template <SafeInlinePredicate F>
  WaitUntil(F f) : pred(std::move(f)) {}  // NOLINT(google-explicit-constructor)
  explicit WaitUntil(std::function<bool()> f) : pred(std::move(f)) {}
  // An inline lambda that owns memory: build it outside the co_await and pass a std::function.
  template <class F>
  requires(!SafeInlinePredicate<F> && !std::is_same_v<std::decay_t<F>, std::function<bool()>>) WaitUntil(F f)
  = delete;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Resumes in the first routine phase (from the next frame on) where pred() is false.
struct WaitWhile {
  std::function<bool()> pred;
  template <SafeInlinePredicate F>
  WaitWhile(F f) : pred(std::move(f)) {}  // NOLINT(google-explicit-constructor)
  explicit WaitWhile(std::function<bool()> f) : pred(std::move(f)) {}
  // An inline lambda that owns memory: build it outside the co_await and pass a std::function.
  template <class F>
  requires(!SafeInlinePredicate<F> && !std::is_same_v<std::decay_t<F>, std::function<bool()>>) WaitWhile(F f)
  = delete;
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

// Identifies a started routine; stays valid as a value after the routine ends.
struct Coroutine {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

}  // namespace bb
