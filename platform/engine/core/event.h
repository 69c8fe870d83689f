#pragma once
// Multicast event with add/remove by token. Handlers may add or remove
// subscriptions (their own included) while the event is being raised.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace bb {

using EventToken = uint64_t;

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  EventToken Add(Handler h) {
    EventToken t = ++nextToken_;
    handlers_.push_back(std::make_unique<Entry>(Entry{t, std::move(h)}));
    return t;
  }
  void Remove(EventToken t) {
    for (auto& e : handlers_)
      if (e->token == t) e->token = 0;
    if (raising_ == 0) Compact();
  }
  void Raise(Args... args) {
    ++raising_;
    size_t n = handlers_.size();  // handlers added while raising wait for the next raise
    for (size_t i = 0; i < n; ++i) {
      // Each entry has its own place: the list may grow during the call, the entry stays where it
      // is, and none is freed while the event is being raised. So the handler is called in place,
      // not copied (a copy of a handler with captures allocates).
      Entry* e = handlers_[i].get();
      if (e->token != 0) e->fn(args...);
    }
    if (--raising_ == 0) Compact();
  }
  void Clear() {
    for (auto& e : handlers_) e->token = 0;
    if (raising_ == 0) Compact();
  }
  size_t Count() const {
    size_t n = 0;
    for (auto& e : handlers_) n += e->token != 0;
    return n;
  }

 private:
  struct Entry {
    EventToken token;
    Handler fn;
  };
  void Compact() {
    std::erase_if(handlers_, [](const std::unique_ptr<Entry>& e) { return e->token == 0; });
  }
  std::vector<std::unique_ptr<Entry>> handlers_;
  EventToken nextToken_ = 0;
  int raising_ = 0;
};

}  // namespace bb
