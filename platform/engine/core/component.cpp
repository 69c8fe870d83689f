/*
 * Covers what a component does through others: it reads its name, tag and transform from its game
 * object, and hands routines and delayed calls to the current world with itself as their owner.
 * The routine and invoke counts let stop, cancel and query calls return without asking the world
 * when they are zero. name, tag and CompareTag need an attached game object, whereas transform and
 * SendMessage also work without one.
 */
#include "platform/engine/core/component.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "platform/engine/core/game_object.h"
#include "platform/engine/core/log.h"
#include "platform/engine/core/world.h"

namespace bb {

size_t detail::TypeSlotOf(const std::type_info& type) {
  static std::mutex lock;
  static std::unordered_map<std::type_index, size_t> slots;
  std::lock_guard<std::mutex> guard(lock);
  // The size is read before the insertion, so a new type gets the next number, from 0 up, and a
  // known one keeps its own.
  return slots.try_emplace(type, slots.size()).first->second;
}

namespace {
void MarkEmpty(size_t slot, uint8_t handler) {
  auto& e = detail::emptyHandlers;
  // New entries start at 0, which means no handler is known to be empty.
  if (slot >= e.size()) e.resize(slot + 1, 0);
  e[slot] |= handler;
}
}  // namespace

void Component::Update() {
  // A component without a type number has no table entry to mark.
  if (typeSlot_ != kNoSlot) MarkEmpty(typeSlot_, detail::kEmptyUpdate);
}
void Component::LateUpdate() {
  if (typeSlot_ != kNoSlot) MarkEmpty(typeSlot_, detail::kEmptyLateUpdate);
}

Transform* Component::transform() const { return go_ ? go_->transform() : nullptr; }
const std::string& Component::name() const { return go_->name; }
const std::string& Component::tag() const { return go_->tag; }
bool Component::CompareTag(std::string_view t) const { return go_->tag == t; }

void Component::SetEnabled(bool value) {
  // Only a real change reaches the world, and transforms cannot be switched.
  if (isTransform_ || enabled_ == value) return;
  enabled_ = value;
  World::Current().UpdateEnableState(this);
}

void Component::SendMessage(std::string_view message, const MessageArg& arg) const {
  if (go_) go_->SendMessage(message, arg);
}

Coroutine Component::StartCoroutine(Routine routine, std::string_view name) {
  if (!routine.valid()) return {};
  // This asks about the object, not enabled_, so a disabled component on an active object can
  // still start routines.
  if (!go_ || destroyed_ || !go_->activeInHierarchy()) {
    Debug::LogWarning("Coroutine couldn't be started because the game object '" + (go_ ? go_->name : std::string()) +
                      "' is inactive!");
    return {};
  }
  return World::Current().StartTask(this, std::move(routine), name);
}

void Component::StopCoroutine(std::string_view name) {
  if (routineCount_ > 0) World::Current().StopTasks(this, name, 0, false);
}
void Component::StopCoroutine(Coroutine routine) {
  // A handle with id 0 stops nothing.
  if (routineCount_ > 0 && routine.id) World::Current().StopTasks(this, {}, routine.id, false);
}
void Component::StopAllCoroutines() {
  if (routineCount_ > 0) World::Current().StopTasks(this, {}, 0, true);
}
bool Component::IsRunning(std::string_view name) const {
  return routineCount_ > 0 && World::Current().HasTask(this, name);
}

void Component::Invoke(std::string name, std::function<void()> fn, float seconds) {
  World::Current().AddInvoke(this, std::move(name), std::move(fn), seconds, -1);
}
void Component::InvokeRepeating(std::string name, std::function<void()> fn, float seconds, float rate) {
  // A rate of -1 marks a single call in Invoke, so zero or less becomes a tiny positive rate here
  // to remain a repeat.
  World::Current().AddInvoke(this, std::move(name), std::move(fn), seconds, rate > 0 ? rate : 0.0001f);
}
void Component::CancelInvoke() {
  if (invokeCount_ > 0) World::Current().CancelInvokes(this, {}, true);
}
void Component::CancelInvoke(std::string_view name) {
  if (invokeCount_ > 0) World::Current().CancelInvokes(this, name, false);
}
bool Component::IsInvoking(std::string_view name) const {
  return invokeCount_ > 0 && World::Current().HasInvoke(this, name);
}

}  // namespace bb
