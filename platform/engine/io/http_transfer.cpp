/*
 * Performs one HTTP GET with httplib on the calling thread and leaves the outcome in the
 * HttpTransfer. RunHttpTransfer guards Run against exceptions; Run splits the address, streams the
 * body through a BodySink into memory or a file, then checks it and settles the result. Meanwhile
 * other threads may set the atomic stop flag and call InterruptHttpTransfer, which shares the
 * socket number with the worker under socketMutex.
 */
#include "platform/engine/io/http_transfer.h"

#include <httplib.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>

#include "platform/engine/io/media_check.h"

namespace bb {

namespace {

// scheme://host[:port] and the rest (path and query).
bool SplitUrl(const std::string& url, std::string& origin, std::string& path) {
  size_t sep = url.find("://");
  if (sep == std::string::npos) return false;
  std::string scheme = url.substr(0, sep);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme != "http" && scheme != "https") return false;
  // The host ends at the first slash, question mark or hash, so an address may have no path at
  // all. A host followed by "?q=1#top" gives the path "/?q=1": the slash is added, and the
  // fragment is dropped because it is not part of an HTTP request.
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

const char* StopText(StopReason r) {
  switch (r) {
    case StopReason::Cancelled: return "cancelled";
    case StopReason::Deadline: return "deadline passed";
    case StopReason::Abandoned: return "abandoned";
    default: return "stopped";
  }
}

// Splits seconds into whole seconds and microseconds: 2.5 becomes 2 and 500000. The input must be
// finite and in range for the cast; Http::Get clamps it to 0.1-300.
void Split(double seconds, time_t& sec, time_t& usec) {
  sec = static_cast<time_t>(seconds);
  usec = static_cast<time_t>((seconds - static_cast<double>(sec)) * 1e6);
}

// Where the body goes: memory or the asked-for file.
struct BodySink {
  HttpTransfer& t;
  FILE* file = nullptr;
  bool failed = false;
  bool Open() {
    if (t.options.bodyFile.empty()) return true;
    file = std::fopen(t.options.bodyFile.c_str(), "wb");
    return file != nullptr;
  }
  bool Write(const char* data, size_t n) {
    if (!file) {
      t.body.insert(t.body.end(), reinterpret_cast<const uint8_t*>(data), reinterpret_cast<const uint8_t*>(data) + n);
      return true;
    }
    if (std::fwrite(data, 1, n, file) != n) failed = true;
    return !failed;
  }
  bool Close() {
    if (!file) return true;
    // Buffered bytes may fail to reach the file only now, so the flush counts as part of the
    // write. The file is closed even after a failed flush, because fclose stands before ok in the
    // next test.
    bool ok = std::fflush(file) == 0 && !failed;
    ok = std::fclose(file) == 0 && ok;
    file = nullptr;
    return ok;
  }
  void Discard() {
    // Does nothing after an earlier Close, so Discard may follow one.
    Close();
    if (!t.options.bodyFile.empty()) {
      std::error_code ec;
      std::filesystem::remove(t.options.bodyFile, ec);
    }
    t.body.clear();
    t.body.shrink_to_fit();
  }
};

void Fail(HttpTransfer& t, std::string why) {
  t.result = HttpResult::ConnectionError;
  t.error = std::move(why);
}

// Has to run after the sink is closed, because it opens a body file again by its path and needs
// the bytes flushed.
bool CheckBody(HttpTransfer& t, std::string& why) {
  switch (t.options.expect) {
    case HttpExpect::Anything: return true;
    case HttpExpect::Mp4: {
      bool ok = t.options.bodyFile.empty() ? IsCompleteMp4(t.body.data(), t.body.size())
                                           : IsCompleteMp4File(t.options.bodyFile);
      if (!ok) why = "not a complete MP4 video";
      return ok;
    }
    case HttpExpect::Image: {
      std::vector<uint8_t> fromFile;
      const std::vector<uint8_t>* bytes = &t.body;
      if (!t.options.bodyFile.empty()) {
        FILE* f = std::fopen(t.options.bodyFile.c_str(), "rb");
        if (f) {
          fromFile.resize(static_cast<size_t>(t.bodyBytes));
          // Trims the buffer to what was really read. If the file could not be opened the buffer
          // stays empty, and Decode refuses it.
          fromFile.resize(std::fread(fromFile.data(), 1, fromFile.size(), f));
          std::fclose(f);
        }
        bytes = &fromFile;
      }
      std::optional<Texture> image = ImageCodec::Decode(*bytes, t.options.maxImagePixels);
      if (!image) {
        int w = 0, h = 0;
        why = ImageCodec::ReadSize(bytes->data(), bytes->size(), w, h)
                  ? "image of " + std::to_string(w) + "x" + std::to_string(h) + " is too big or broken"
                  : std::string("not an image");
        return false;
      }
      t.image = std::make_shared<Texture>(std::move(*image));
      return true;
    }
  }
  return true;
}

void Run(HttpTransfer& t) {
  std::string origin, path;
  if (!SplitUrl(t.url, origin, path)) return Fail(t, "unsupported address");
  const int64_t cap = t.options.maxBodyBytes;
  time_t sec = 0, usec = 0;
  Split(t.options.timeoutSeconds, sec, usec);
  httplib::Client cli(origin);
  cli.set_connection_timeout(sec, usec);
  cli.set_read_timeout(sec, usec);
  cli.set_write_timeout(sec, usec);
  cli.set_follow_location(t.options.followRedirects);
  cli.enable_server_certificate_verification(t.options.verifyPeer);
  if (!t.options.caCertPath.empty()) cli.set_ca_cert_path(t.options.caCertPath.c_str());
  // Each connection's socket (redirects make new ones) is noted, so the
  // watchdog can shut it down from its own thread.
  cli.set_socket_options([&t](int sock) {
    std::lock_guard lock(t.socketMutex);
    t.socket = sock;
    if (t.stop.load() != StopReason::None) ::shutdown(sock, SHUT_RDWR);
  });
  httplib::Headers headers;
  for (auto& h : t.options.headers) headers.emplace(h.name, h.value);

  BodySink sink{t};
  if (!sink.Open()) return Fail(t, "cannot write " + t.options.bodyFile);
  int64_t declared = -1;
  std::string refused;
  auto onResponse = [&](const httplib::Response& res) {
    t.body.clear();
    t.bodyBytes = 0;
    declared = -1;
    if (res.has_header("Content-Length")) {
      const std::string& v = res.get_header_value("Content-Length");
      char* end = nullptr;
      // Text such as "12x" or a negative number leaves declared at -1, meaning unknown; the count
      // in onBody then enforces the cap alone.
      long long n = std::strtoll(v.c_str(), &end, 10);
      if (end != v.c_str() && *end == '\0' && n >= 0) declared = n;
    }
    if (declared > cap) {
      refused = "body of " + std::to_string(declared) + " bytes is over the cap of " + std::to_string(cap);
      return false;
    }
    return t.stop.load() == StopReason::None;
  };
  auto onBody = [&](const char* data, size_t n) {
    if (t.stop.load() != StopReason::None) return false;
    // Counted before writing, so the piece that crosses the cap is not stored: with a cap of 100
    // and 90 received, 20 more make 110 and end the request.
    t.bodyBytes += static_cast<int64_t>(n);
    if (t.bodyBytes > cap) {
      refused = "body is over the cap of " + std::to_string(cap) + " bytes";
      return false;
    }
    if (!sink.Write(data, n)) {
      refused = "cannot write " + t.options.bodyFile;
      return false;
    }
    return true;
  };
  auto res = cli.Get(path.c_str(), headers, onResponse, onBody);
  {
    // Later interrupts then find no socket; the system may give the same number to another
    // descriptor.
    std::lock_guard lock(t.socketMutex);
    t.socket = -1;
  }
  // A stop or a refusal also makes the library report an error of its own, so both are tested
  // before res; otherwise the real reason would be lost.
  StopReason stop = t.stop.load();
  if (stop != StopReason::None) {
    sink.Discard();
    return Fail(t, StopText(stop));
  }
  if (!refused.empty()) {
    sink.Discard();
    return Fail(t, refused);
  }
  if (!res) {
    sink.Discard();
    return Fail(t, httplib::to_string(res.error()));
  }
  t.responseCode = res->status;
  for (auto& [name, value] : res->headers) t.headers.push_back({name, value});
  if (!sink.Close()) {
    sink.Discard();
    return Fail(t, "cannot write " + t.options.bodyFile);
  }
  // The status and headers are already kept for the caller. An error page in memory stays readable
  // too, while a body file is removed.
  if (res->status >= 400) {
    t.result = HttpResult::ProtocolError;
    if (!t.options.bodyFile.empty()) sink.Discard();
    return;
  }
  // A body shorter than its declared length was cut, whatever the library made of it.
  if (declared >= 0 && t.bodyBytes != declared) {
    sink.Discard();
    return Fail(t, "body of " + std::to_string(t.bodyBytes) + " bytes, " + std::to_string(declared) + " declared");
  }
  std::string why;
  if (!CheckBody(t, why)) {
    sink.Discard();
    return Fail(t, why);
  }
  t.result = HttpResult::Success;
}

}  // namespace

void RunHttpTransfer(HttpTransfer& t) {
  // Nothing may escape a worker thread: that would end the process.
  try {
    Run(t);
    return;
  } catch (const std::exception& e) {
    Fail(t, std::string("failed: ") + e.what());
  } catch (...) {
    Fail(t, "failed");
  }
  // An exception leaves Run without passing through Discard, so the partial body and file are
  // dropped here.
  t.body.clear();
  t.body.shrink_to_fit();
  t.image.reset();
  if (!t.options.bodyFile.empty()) {
    std::error_code ec;
    std::filesystem::remove(t.options.bodyFile, ec);
  }
}

void InterruptHttpTransfer(HttpTransfer& t) {
  std::lock_guard lock(t.socketMutex);
  // Shut down, not closed: httplib owns the descriptor and closes it itself. Watch repeats this
  // call for as long as a stopped transfer is listed.
  if (t.socket >= 0) ::shutdown(t.socket, SHUT_RDWR);
}

}  // namespace bb
