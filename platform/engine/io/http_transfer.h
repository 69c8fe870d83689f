#pragma once
// One HTTP request as the worker threads see it. The caller's HttpRequest is
// only held weakly: once nobody waits for it, the watchdog cancels the transfer.
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>

#include "platform/engine/io/http.h"

namespace bb {

enum class StopReason : int { None, Cancelled, Deadline, Abandoned };

struct HttpTransfer {
  std::string url;
  HttpOptions options;  // caps, deadline and timeouts already settled from the settings
  std::weak_ptr<HttpRequest> request;
  std::chrono::steady_clock::time_point deadline;

  // Written by the worker, read on the main thread once the transfer is done.
  HttpResult result = HttpResult::InProgress;
  int responseCode = 0;
  std::string error;
  std::vector<HttpHeader> headers;
  std::vector<uint8_t> body;
  int64_t bodyBytes = 0;
  std::shared_ptr<Texture> image;

  // Set by the watchdog; the worker's socket is shut down so a blocked read returns.
  std::atomic<StopReason> stop{StopReason::None};
  std::mutex socketMutex;
  int socket = -1;
};

// Runs the transfer to its end on the calling (worker) thread. Never throws.
void RunHttpTransfer(HttpTransfer& t);
// Shuts the transfer's socket down, if it has one (any thread).
void InterruptHttpTransfer(HttpTransfer& t);

}  // namespace bb
