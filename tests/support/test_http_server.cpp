/*
 * Runs an httplib server on a background thread and answers GET requests from a table of routes
 * that tests fill in. The handler and the test thread meet only through the maps and the stopping
 * flag, which the mutex guards. A request is counted and its headers recorded first, then its
 * route is copied out, waited on if it asks for a delay, and answered plainly, dropped, or shaped
 * piece by piece. Start must succeed before Url gives a usable address; Stop wakes waiting
 * handlers and then joins the thread.
 */
#include "support/test_http_server.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>

#include "platform/engine/core/time.h"

namespace bb {

// Built from fixed English tables because strftime would take day and month names from the locale,
// while HTTP dates are always English and GMT.
std::string HttpDateNow() {
  std::time_t t = std::chrono::system_clock::to_time_t(Clock::Now());
  std::tm tm{};
  gmtime_r(&t, &tm);
  static const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[tm.tm_wday], tm.tm_mday,
                kMonths[tm.tm_mon], tm.tm_year + 1900, tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buf;
}

TestHttpServer::TestHttpServer() : server_(std::make_unique<httplib::Server>()) {
  server_->Get(R"(/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    Route route;
    bool found = false;
    {
      // The lock covers only the bookkeeping and the copy of the route, so a test can replace the
      // route while an earlier answer is still being sent.
      std::lock_guard lock(mutex_);
      ++counts_[req.path];
      auto& seen = lastHeaders_[req.path];
      // Cleared first so that only the latest request's headers remain.
      seen.clear();
      for (auto& [k, v] : req.headers) seen.push_back({k, v});
      auto it = routes_.find(req.path);
      if (it != routes_.end()) {
        route = it->second;
        found = true;
      }
    }
    if (!found) {
      route.status = 404;
      route.body = "not found";
    }
    if (route.delaySeconds > 0) {
      std::unique_lock lock(mutex_);
      // Waiting on the condition instead of sleeping lets Stop end a long delay at once; the mutex
      // is released during the wait, so other requests go on.
      stopWake_.wait_for(lock, std::chrono::duration<double>(route.delaySeconds), [this] { return stopping_; });
    }
    res.status = route.status;
    if (route.dateHeader) res.set_header("Date", HttpDateNow());
    for (auto& h : route.headers) res.set_header(h.name.c_str(), h.value);
    // Tested before the shaping fields, so a route with drop set ignores them.
    if (route.drop) {
      // Promise a body, then give up: the client sees the connection end early.
      res.set_content_provider(1024, route.contentType.c_str(),
                               [](size_t, size_t, httplib::DataSink&) { return false; });
      return;
    }
    if (route.generatedBytes > 0 || route.cutAfterBytes >= 0 || route.noContentLength || route.trickleSeconds > 0) {
      ServeShaped(res, std::make_shared<Route>(std::move(route)));
      return;
    }
    res.set_content(route.body, route.contentType.c_str());
  });
}

TestHttpServer::~TestHttpServer() { Stop(); }

void TestHttpServer::ServeShaped(httplib::Response& res, std::shared_ptr<Route> route) {
  const int64_t total = route->generatedBytes > 0 ? route->generatedBytes : static_cast<int64_t>(route->body.size());
  // With a body of 1000 bytes and a cut after 300, total is 1000 and sent is 300: the client is
  // promised 1000 bytes and the provider gives up at offset 300.
  const int64_t sent = route->cutAfterBytes >= 0 ? std::min(total, route->cutAfterBytes) : total;
  // Writes body bytes from `offset` on; false once the shaped body is over.
  auto write = [this, route, sent](size_t offset, httplib::DataSink& sink) {
    if (static_cast<int64_t>(offset) >= sent) return false;
    size_t n = std::min<size_t>(64 * 1024, static_cast<size_t>(sent) - offset);
    if (route->trickleSeconds > 0) {
      std::unique_lock lock(mutex_);
      if (stopWake_.wait_for(lock, std::chrono::duration<double>(route->trickleSeconds), [this] { return stopping_; }))
        return false;
      // One byte per wait, and the wait comes first, so even the first byte arrives late.
      n = 1;
    }
    std::string chunk = route->generatedBytes > 0 ? std::string(n, 'x') : route->body.substr(offset, n);
    return sink.write(chunk.data(), chunk.size());
  };
  if (route->noContentLength) {
    res.set_content_provider(route->contentType.c_str(), [write, sent](size_t offset, httplib::DataSink& sink) {
      if (static_cast<int64_t>(offset) >= sent) {
        // Without a length, done() marks a normal end of the body; returning false here would
        // count as a failed send.
        sink.done();
        return true;
      }
      return write(offset, sink);
    });
  } else {
    res.set_content_provider(static_cast<size_t>(total), route->contentType.c_str(),
                             [write](size_t offset, size_t, httplib::DataSink& sink) { return write(offset, sink); });
  }
}

bool TestHttpServer::Start() {
  if (port_ > 0) return true;
  // Binding happens before the thread starts, so the port is known, and Url valid, by the time
  // Start returns.
  port_ = server_->bind_to_any_port("127.0.0.1");
  if (port_ <= 0) return false;
  thread_ = std::thread([this] { server_->listen_after_bind(); });
  // stop() is a no-op until the listen loop runs; a quick Stop() would then hang in join.
  for (int i = 0; i < 5000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  return true;
}

void TestHttpServer::Stop() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that a handler between testing the flag and falling asleep cannot
    // miss the wake-up. This has to precede the join, which would otherwise wait out every delay.
    stopping_ = true;
  }
  stopWake_.notify_all();
  // Not joinable when never started or already stopped, so the destructor can call Stop again
  // after a test did.
  if (thread_.joinable()) {
    server_->stop();
    thread_.join();
  }
}

std::string TestHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestHttpServer::Serve(const std::string& path, Route route) {
  std::lock_guard lock(mutex_);
  routes_[path] = std::move(route);
}

void TestHttpServer::ServeText(const std::string& path, const std::string& body, int status) {
  Route r;
  r.body = body;
  r.status = status;
  Serve(path, std::move(r));
}

bool TestHttpServer::ServeFile(const std::string& path, const std::string& file, const std::string& contentType) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  Route r;
  r.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  r.contentType = contentType;
  Serve(path, std::move(r));
  return true;
}

int TestHttpServer::RequestCount(const std::string& path) {
  std::lock_guard lock(mutex_);
  auto it = counts_.find(path);
  return it == counts_.end() ? 0 : it->second;
}

std::vector<HttpHeader> TestHttpServer::LastRequestHeaders(const std::string& path) {
  std::lock_guard lock(mutex_);
  // A path never requested gives an empty list.
  return lastHeaders_[path];
}

}  // namespace bb
