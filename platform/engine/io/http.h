#pragma once
// Asynchronous HTTP GET. The request runs on a worker thread; its result is
// published on the main thread (at the start of a frame, by HttpService) and a
// routine waits for it:
//   auto req = Http::Get(url);
//   co_await WaitForRequest(req);
//   if (req->result == HttpResult::Success) Use(req->text());
// Nothing blocks a frame.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/core/routine.h"
#include "platform/engine/core/world.h"
#include "platform/engine/io/image.h"

namespace bb {

enum class HttpResult { InProgress, Success, ConnectionError, ProtocolError };

struct HttpHeader {
  std::string name;
  std::string value;
};

struct HttpOptions {
  std::vector<HttpHeader> headers;
  double timeoutSeconds = 0;  // 0: the settings' httpTimeoutSeconds
  bool verifyPeer = true;     // HTTPS certificate check
  std::string caCertPath;     // extra trust anchor (a loopback test server's certificate)
  bool followRedirects = true;
};

class HttpRequest {
 public:
  std::string url;
  // Everything below is written on the main thread when the request completes.
  bool isDone = false;
  HttpResult result = HttpResult::InProgress;
  int responseCode = 0;       // 0 when no response arrived
  std::string error;          // why a connection error happened
  std::vector<HttpHeader> responseHeaders;  // in arrival order; empty: the response had none
  std::vector<uint8_t> body;

  std::string text() const { return std::string(body.begin(), body.end()); }
  // Header value by name, letter case ignored.
  std::optional<std::string> GetResponseHeader(std::string_view name) const;
  // The body decoded as PNG or JPEG.
  std::optional<Texture> texture() const { return ImageCodec::Decode(body); }

 private:
  friend struct HttpWorker;
  friend void PublishHttpResult(HttpRequest& r);
  struct Outcome {
    HttpResult result = HttpResult::InProgress;
    int responseCode = 0;
    std::string error;
    std::vector<HttpHeader> headers;
    std::vector<uint8_t> body;
  } outcome_;
};

namespace Http {
std::shared_ptr<HttpRequest> Get(const std::string& url, HttpOptions options = {});
// Publishes every finished request (main thread). HttpService calls it each frame;
// tools without a world may call it themselves.
void DeliverCompleted();
// Requests started and not yet published.
size_t Pending();
}  // namespace Http

// Waits (from the next frame on) until the request is published.
inline WaitUntil WaitForRequest(std::shared_ptr<HttpRequest> request) {
  return WaitUntil{std::function<bool()>([request] { return request->isDone; })};
}

// Publishes finished requests at the input step, so Update and routines of the
// same frame see them.
class HttpService : public WorldService {
 public:
  void OnInput() override { Http::DeliverCompleted(); }
};

}  // namespace bb
