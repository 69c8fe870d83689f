#pragma once
// Multicast event with add/remove by token. Handlers may add or remove
// subscriptions (their own included) while the event is being raised.
#include <cstdint>
#include <functional>
#include <vector>

namespace bb {

using EventToken = uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Add(Handler h) {
    EventToken t = ++nextToken_;
    handlers_.push_back({t, std::move(h)});
    return t;
  }
  void Remove(EventToken t) {
    for (auto& e : handlers_)
      if (e.token == t) e.token = 0;
    if (raising_ == 0) Compact();
  }
  void Raise(Args... args) {
    ++raising_;
    size_t n = handlers_.size();  // handlers added while raising wait for the next raise
    for (size_t i = 0; i < n; ++i) {
      if (handlers_[i].token == 0) continue;
      Handler h = handlers_[i].fn;  // copy: the vector may grow during the call
      h(args...);
    }
    if (--raising_ == 0) Compact();
  }
  void Clear() {
    for (auto& e : handlers_) e.token = 0;
    if (raising_ == 0) Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& e : handlers_) n += e.token != 0;
    return n;
  }

 private:
  struct Entry {
    EventToken token;
    Handler fn;
  };
  void Compact() {
    std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; });
  }
  std::vector<Entry> handlers_;
  EventToken nextToken_ = 0;
  int raising_ = 0;
};

}  // namespace bb
