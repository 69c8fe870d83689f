#include "platform/engine/io/http.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "platform/engine/core/log.h"
#include "platform/engine/io/settings.h"

namespace bb {

namespace {

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

struct Job {
  std::shared_ptr<HttpRequest> request;
  HttpOptions options;
};

// scheme://host[:port] and the rest (path and query).
bool SplitUrl(const std::string& url, std::string& origin, std::string& path) {
  size_t sep = url.find("://");
  if (sep == std::string::npos) return false;
  std::string scheme = url.substr(0, sep);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https") return false;
  size_t slash = url.find_first_of("/?#", sep + 3);
  std::string host = url.substr(sep + 3, slash == std::string::npos ? std::string::npos : slash - sep - 3);
  if (host.empty()) return false;
  origin = scheme + "://" + host;
  path = slash == std::string::npos ? "/" : url.substr(slash);
  if (path[0] != '/') path = "/" + path;
  size_t hash = path.find('#');
  if (hash != std::string::npos) path.erase(hash);
  return true;
}

}  // namespace

void PublishHttpResult(HttpRequest& r);

// The worker side: runs one job and records its outcome.
struct HttpWorker {
  static void Run(Job& job) {
    HttpRequest& r = *job.request;
    auto& out = r.outcome_;
    std::string origin, path;
    if (!SplitUrl(r.url, origin, path)) {
      out.result = HttpResult::ConnectionError;
      out.error = "unsupported address";
      return;
    }
    double timeout = job.options.timeoutSeconds;  // settled on the caller's thread
    if (timeout <= 0) timeout = 10;
    auto sec = static_cast<time_t>(timeout);
    auto usec = static_cast<time_t>((timeout - static_cast<double>(sec)) * 1e6);
    httplib::Client cli(origin);
    cli.set_connection_timeout(sec, usec);
    cli.set_read_timeout(sec, usec);
    cli.set_write_timeout(sec, usec);
    cli.set_follow_location(job.options.followRedirects);
    cli.enable_server_certificate_verification(job.options.verifyPeer);
    if (!job.options.caCertPath.empty()) cli.set_ca_cert_path(job.options.caCertPath.c_str());
    httplib::Headers headers;
    for (auto& h : job.options.headers) headers.emplace(h.name, h.value);
    auto res = cli.Get(path.c_str(), headers);
    if (!res) {
      out.result = HttpResult::ConnectionError;
      out.error = httplib::to_string(res.error());
      return;
    }
    out.responseCode = res->status;
    out.result = res->status >= 400 ? HttpResult::ProtocolError : HttpResult::Success;
    for (auto& [name, value] : res->headers) out.headers.push_back({name, value});
    out.body.assign(res->body.begin(), res->body.end());
  }
};

namespace {

// A few worker threads shared by the process; joined at exit.
class Pool {
 public:
  Pool() {
    for (int i = 0; i < kThreads; ++i) threads_.emplace_back([this] { Loop(); });
  }
  ~Pool() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      jobs_.clear();
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }
  void Submit(Job job) {
    {
      std::lock_guard lock(mutex_);
      jobs_.push_back(std::move(job));
      ++pending_;
    }
    wake_.notify_one();
  }
  std::vector<std::shared_ptr<HttpRequest>> TakeCompleted() {
    std::lock_guard lock(mutex_);
    std::vector<std::shared_ptr<HttpRequest>> out;
    out.swap(completed_);
    pending_ -= out.size();
    return out;
  }
  size_t pending() {
    std::lock_guard lock(mutex_);
    return pending_;
  }

 private:
  static constexpr int kThreads = 4;
  void Loop() {
    while (true) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      HttpWorker::Run(job);
      std::lock_guard lock(mutex_);
      completed_.push_back(std::move(job.request));
    }
  }
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job> jobs_;
  std::vector<std::shared_ptr<HttpRequest>> completed_;
  size_t pending_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

Pool& ThePool() {
  static Pool pool;
  return pool;
}

}  // namespace

void PublishHttpResult(HttpRequest& r) {
  auto& o = r.outcome_;
  r.result = o.result;
  r.responseCode = o.responseCode;
  r.error = std::move(o.error);
  r.responseHeaders = std::move(o.headers);
  r.body = std::move(o.body);
  r.isDone = true;
}

std::optional<std::string> HttpRequest::GetResponseHeader(std::string_view name) const {
  for (auto& h : responseHeaders)
    if (SameNoCase(h.name, name)) return h.value;
  return std::nullopt;
}

namespace Http {

std::shared_ptr<HttpRequest> Get(const std::string& url, HttpOptions options) {
  auto r = std::make_shared<HttpRequest>();
  r->url = url;
  if (auto* w = World::CurrentOrNull()) w->Service<HttpService>();
  // The settings belong to the main thread: read them here, never on a worker.
  if (options.timeoutSeconds <= 0) options.timeoutSeconds = Settings::Get().httpTimeoutSeconds;
  ThePool().Submit({r, std::move(options)});
  return r;
}

void DeliverCompleted() {
  for (auto& r : ThePool().TakeCompleted()) PublishHttpResult(*r);
}

size_t Pending() { return ThePool().pending(); }

}  // namespace Http

}  // namespace bb
