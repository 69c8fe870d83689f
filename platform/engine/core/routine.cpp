/*
 * Records on a RoutineTask what a suspended routine waits for, and logs exceptions that escape a
 * routine. Each awaiter fills in the wait through SetWait, then stores its own frame as the leaf,
 * which may be a nested routine rather than the root.
 */
#include "platform/engine/core/routine.h"

#include "platform/engine/core/log.h"
#include "platform/engine/core/time.h"

namespace bb {

void Routine::promise_type::unhandled_exception() {
  error = std::current_exception();
  // Rethrowing is the way to reach what() from an exception_ptr.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Debug::LogError(std::string("routine failed: ") + e.what());
  } catch (...) {
    Debug::LogError("routine failed");
  }
  // The root has nobody to rethrow to; a nested routine passes it up.
  if (!parent) error = nullptr;
}

namespace detail {
void SetWait(RoutineTask* t, WaitKind kind, double until) {
  if (!t) return;
  t->wait = kind;
  t->until = until;
  // A wait begun in frame 10 gets minFrame 11, except EndOfFrame, which gets 10.
  t->minFrame = Time::frameCount + (kind == WaitKind::EndOfFrame ? 0 : 1);
  t->predicate = nullptr;
  t->predicateState = nullptr;
  t->predicateFn = nullptr;
}
}  // namespace detail

void WaitForSeconds::await_suspend(Routine::Handle h) const {
  auto* t = h.promise().task;
  detail::SetWait(t, detail::WaitKind::GameTime, Time::timeD + seconds);
  if (t) t->leaf = h;
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
  auto* t = h.promise().task;
  detail::SetWait(t, detail::WaitKind::RealTime, Time::unscaledTimeD + seconds);
  if (t) t->leaf = h;
}
void NextFrame::await_suspend(Routine::Handle h) const {
  auto* t = h.promise().task;
  detail::SetWait(t, detail::WaitKind::NextFrame, 0);
  if (t) t->leaf = h;
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
  auto* t = h.promise().task;
  detail::SetWait(t, detail::WaitKind::EndOfFrame, 0);
  if (t) t->leaf = h;
}
namespace {
bool TaskPredicate(void* s) {
  auto* t = static_cast<detail::RoutineTask*>(s);
  if (!t->predicateFn) return true;
  return t->predicateNegated ? !t->predicateFn() : t->predicateFn();
}
void SuspendOnPredicate(Routine::Handle h, std::function<bool()>& pred, bool negated) {
  auto* t = h.promise().task;
  // SetWait clears the old predicate, so it has to run before the new one is stored.
  detail::SetWait(t, detail::WaitKind::Predicate, 0);
  if (!t) return;
  t->leaf = h;
  t->predicateFn = std::move(pred);
  // A moved-from std::function may still hold something, so it is emptied to leave the awaiter
  // owning nothing.
  pred = nullptr;
  t->predicateNegated = negated;
  // The task points to itself here, so it must keep its address while the wait lasts.
  t->predicateState = t;
  t->predicate = &TaskPredicate;
}
}  // namespace

void WaitUntil::await_suspend(Routine::Handle h) { SuspendOnPredicate(h, pred, false); }
void WaitWhile::await_suspend(Routine::Handle h) { SuspendOnPredicate(h, pred, true); }

}  // namespace bb
