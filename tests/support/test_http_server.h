#pragma once
// A loopback HTTP server for tests: 127.0.0.1 on an ephemeral port, serving
// chosen bodies, files, headers and statuses; a route can omit the Date
// header, wait before answering, drop the connection mid-response, send a
// huge generated body, trickle it, cut it, or end it by closing.
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/io/http.h"

namespace httplib {
class Server;
struct Response;
}  // namespace httplib

namespace bb {

class TestHttpServer {
 public:
  struct Route {
    int status = 200;
    std::string body;
    std::string contentType = "text/plain";
    std::vector<HttpHeader> headers;
    bool dateHeader = true;        // a Date header from the local wall clock (Clock::Now)
    double delaySeconds = 0;       // wait before answering
    bool drop = false;             // send the status line and headers, then close
    int64_t generatedBytes = 0;    // > 0: a body of this many bytes made while sending (instead of `body`)
    int64_t cutAfterBytes = -1;    // >= 0: close after this many body bytes
    bool noContentLength = false;  // the end of the body is the end of the connection
    double trickleSeconds = 0;     // > 0: one body byte per this many seconds
  };

  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  bool Start();
  void Stop();
  int port() const { return port_; }
  std::string Url(const std::string& path) const;

  void Serve(const std::string& path, Route route);
  void ServeText(const std::string& path, const std::string& body, int status = 200);
  // The file's bytes, read now; false if it cannot be read.
  bool ServeFile(const std::string& path, const std::string& file, const std::string& contentType);
  // Requests seen for a path (unknown paths answer 404 and are counted too).
  int RequestCount(const std::string& path);
  // Headers of the last request for a path.
  std::vector<HttpHeader> LastRequestHeaders(const std::string& path);

 private:
  void ServeShaped(httplib::Response& res, std::shared_ptr<Route> route);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable stopWake_;
  bool stopping_ = false;
  int port_ = -1;
  std::map<std::string, Route> routes_;
  std::map<std::string, int> counts_;
  std::map<std::string, std::vector<HttpHeader>> lastHeaders_;
};

// "Sun, 06 Nov 1994 08:49:37 GMT" of the local wall clock's instant.
std::string HttpDateNow();

}  // namespace bb
