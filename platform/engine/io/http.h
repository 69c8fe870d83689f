#pragma once
// Asynchronous HTTP GET. The request runs on a worker thread; its result is
// published on the main thread (at the start of a frame, by HttpService) and a
// routine waits for it:
//   auto req = Http::Get(url);
//   co_await WaitForRequest(req);
//   if (req->result == HttpResult::Success) Use(req->text());
// Nothing blocks a frame: bodies are capped, streamed to a file when asked,
// checked and decoded on the worker. A request ends at its deadline whatever
// the server does, and a request nobody holds any more is cancelled.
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

// Which of the settings' body caps applies.
enum class HttpBodyKind { Text, Image, Video };
// What a body has to be to count as arrived (checked on the worker).
enum class HttpExpect { Anything, Image, Mp4 };

struct HttpOptions {
  std::vector<HttpHeader> headers;
  double timeoutSeconds = 0;   // per connect and read; 0: the settings' httpTimeoutSeconds
  double deadlineSeconds = 0;  // the whole request; 0: the settings' httpDeadlineSeconds
  bool verifyPeer = true;      // HTTPS certificate check
  std::string caCertPath;      // extra trust anchor (a loopback test server's certificate)
  bool followRedirects = true;
  HttpBodyKind kind = HttpBodyKind::Text;
  int64_t maxBodyBytes = 0;  // 0: the settings' cap for `kind`
  // Non-empty: the body goes to this file instead of memory. It is removed
  // again unless the request succeeds.
  std::string bodyFile;
  HttpExpect expect = HttpExpect::Anything;
  int64_t maxImagePixels = kMaxImagePixels;  // for HttpExpect::Image
};

class HttpRequest {
 public:
  std::string url;
  // Everything below is written on the main thread when the request completes.
  bool isDone = false;
  HttpResult result = HttpResult::InProgress;
  int responseCode = 0;                     // 0 when no response arrived
  std::string error;                        // why a connection error happened
  std::vector<HttpHeader> responseHeaders;  // in arrival order; empty: the response had none
  std::vector<uint8_t> body;                // empty when the body went to options.bodyFile
  int64_t bodyBytes = 0;                    // bytes of the body, in memory or in the file
  std::shared_ptr<Texture> image;           // HttpExpect::Image: the decoded body

  std::string text() const { return std::string(body.begin(), body.end()); }
  // Header value by name, letter case ignored.
  std::optional<std::string> GetResponseHeader(std::string_view name) const;
  // The body decoded as PNG or JPEG (on the calling thread; prefer HttpExpect::Image).
  std::optional<Texture> texture() const { return ImageCodec::Decode(body); }
};

namespace Http {
std::shared_ptr<HttpRequest> Get(const std::string& url, HttpOptions options = {});
// Publishes every finished request (main thread). HttpService calls it each frame;
// tools without a world may call it themselves.
void DeliverCompleted();
// Requests started and not yet published.
size_t Pending();
// Ends every request in flight (they finish as cancelled connection errors).
void CancelAll();
// Cancels everything and waits at most `seconds` for the workers to let go;
// runs by itself at exit, so a stuck server never holds the process.
void Shutdown(double seconds = 0.15);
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
