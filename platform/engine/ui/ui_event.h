#pragma once
// The listener list of a widget (a button's onClick, a slider's onValueChanged).
#include <functional>

#include "platform/engine/core/event.h"

namespace bb {

template <class... Args>
class UIEvent {
 public:
  EventToken AddListener(std::function<void(Args...)> fn) { return event_.Add(std::move(fn)); }
  void RemoveListener(EventToken token) { event_.Remove(token); }
  void RemoveAllListeners() { event_.Clear(); }
  void Invoke(Args... args) { event_.Raise(args...); }
  size_t GetListenerCount() const { return event_.Count(); }

 private:
  Event<Args...> event_;
};

}  // namespace bb
