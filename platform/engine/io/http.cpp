#include "platform/engine/io/http.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <list>
#include <mutex>
#include <thread>

#include "platform/engine/io/engine_settings.h"
#include "platform/engine/io/http_transfer.h"

namespace bb {

namespace {

using SteadyClock = std::chrono::steady_clock;

bool SameNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

double Clamped(double seconds, double fallback, double lo, double hi) {
  if (!(seconds > 0) || !std::isfinite(seconds)) seconds = fallback;
  return std::clamp(seconds, lo, hi);
}

struct Job {
  std::shared_ptr<HttpTransfer> transfer;
  std::shared_ptr<HttpRequest> request;  // published to when done; empty once abandoned
};

// A few worker threads and a watchdog, shared by the process. The pool is
// never destroyed: at exit the workers are told to stop and waited for only
// briefly, so a stuck server cannot hold the process.
class Pool {
 public:
  Pool() {
    for (int i = 0; i < kThreads; ++i) std::thread([this] { Loop(); }).detach();
    std::thread([this] { Watch(); }).detach();
    std::atexit([] { Http::Shutdown(); });
  }
  void Submit(std::shared_ptr<HttpTransfer> t, std::shared_ptr<HttpRequest> r) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) t->stop = StopReason::Cancelled;
      all_.push_back(t);
      jobs_.push_back({std::move(t), std::move(r)});
      ++pending_;
    }
    wake_.notify_one();
  }
  std::vector<Job> TakeCompleted() {
    std::lock_guard lock(mutex_);
    std::vector<Job> out;
    out.swap(completed_);
    pending_ -= out.size();
    return out;
  }
  size_t pending() {
    std::lock_guard lock(mutex_);
    return pending_;
  }
  void CancelAll() {
    std::lock_guard lock(mutex_);
    for (auto& t : all_) Stop(*t, StopReason::Cancelled);
  }
  void Shutdown(double seconds) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      for (auto& t : all_) Stop(*t, StopReason::Cancelled);
    }
    wake_.notify_all();
    std::unique_lock lock(mutex_);
    idle_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return running_ == 0; });
  }

 private:
  static constexpr int kThreads = 4;

  static void Stop(HttpTransfer& t, StopReason why) {
    StopReason none = StopReason::None;
    t.stop.compare_exchange_strong(none, why);
    InterruptHttpTransfer(t);
  }

  void Loop() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (jobs_.empty()) return;  // stopping
        job = std::move(jobs_.front());
        jobs_.pop_front();
        ++running_;
        // The caller's handle is kept only weakly while the transfer runs.
        job.transfer->request = job.request;
        job.request.reset();
      }
      RunHttpTransfer(*job.transfer);
      std::lock_guard lock(mutex_);
      all_.remove(job.transfer);
      job.request = job.transfer->request.lock();
      if (job.request)
        completed_.push_back(std::move(job));
      else
        --pending_;  // nobody waits for it
      --running_;
      idle_.notify_all();
    }
  }

  // Ends transfers past their deadline and those nobody holds any more.
  void Watch() {
    for (;;) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      std::lock_guard lock(mutex_);
      auto now = SteadyClock::now();
      for (auto& t : all_) {
        if (t->stop.load() != StopReason::None) {
          InterruptHttpTransfer(*t);  // again: a redirect may have opened a new socket
        } else if (now >= t->deadline) {
          Stop(*t, StopReason::Deadline);
        } else if (t->request.expired() && IsRunning(*t)) {
          Stop(*t, StopReason::Abandoned);
        }
      }
    }
  }
  bool IsRunning(const HttpTransfer& t) {
    return std::none_of(jobs_.begin(), jobs_.end(), [&](const Job& j) { return j.transfer.get() == &t; });
  }

  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<Job> jobs_;
  std::list<std::shared_ptr<HttpTransfer>> all_;  // queued and running
  std::vector<Job> completed_;
  size_t pending_ = 0;
  int running_ = 0;
  bool stopping_ = false;
};

Pool& ThePool() {
  static Pool* pool = new Pool;  // never freed, see Pool
  return *pool;
}

}  // namespace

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
  // Out-of-range numbers are clamped, so the conversions to whole seconds are defined.
  const EngineSettings& s = EngineSettings::Get();
  options.timeoutSeconds = Clamped(options.timeoutSeconds, Clamped(s.httpTimeoutSeconds, 10, 0.1, 300), 0.1, 300);
  options.deadlineSeconds = Clamped(options.deadlineSeconds, Clamped(s.httpDeadlineSeconds, 60, 0.1, 3600), 0.1, 3600);
  if (options.maxBodyBytes <= 0) {
    options.maxBodyBytes = options.kind == HttpBodyKind::Video   ? s.httpMaxVideoBytes
                           : options.kind == HttpBodyKind::Image ? s.httpMaxImageBytes
                                                                 : s.httpMaxTextBytes;
  }
  auto t = std::make_shared<HttpTransfer>();
  t->url = url;
  t->deadline = SteadyClock::now() + std::chrono::duration_cast<SteadyClock::duration>(
                                         std::chrono::duration<double>(options.deadlineSeconds));
  t->options = std::move(options);
  ThePool().Submit(std::move(t), r);
  return r;
}

void DeliverCompleted() {
  for (Job& job : ThePool().TakeCompleted()) {
    HttpRequest& r = *job.request;
    HttpTransfer& t = *job.transfer;
    r.result = t.result;
    r.responseCode = t.responseCode;
    r.error = std::move(t.error);
    r.responseHeaders = std::move(t.headers);
    r.body = std::move(t.body);
    r.bodyBytes = t.bodyBytes;
    r.image = std::move(t.image);
    r.isDone = true;
  }
}

size_t Pending() { return ThePool().pending(); }

void CancelAll() { ThePool().CancelAll(); }

void Shutdown(double seconds) { ThePool().Shutdown(seconds); }

}  // namespace Http

}  // namespace bb
