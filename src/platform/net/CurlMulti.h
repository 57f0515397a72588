#pragma once
// Asynchronous HTTP over libcurl's multi interface, pumped once per frame by the engine's frame
// loop: no threads, and every completion handler runs on the main thread.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace platform {

struct HttpRequest {
  std::string method = "GET";  // GET, POST or PUT
  std::string url;
  std::vector<std::string> headers;  // "Name: value"
  std::string body;
  long timeoutMs = 15000;
  /// When set, the answer's body is streamed to a temporary file beside this path and renamed
  /// onto it only when the whole body arrived with a success status; the response body is then
  /// empty, and a failed download leaves whatever file was there untouched.
  std::string saveTo;
  /// A download (saveTo set) larger than this fails, before its body when the server announces
  /// its size; 0: no cap.
  long long maxDownloadBytes = 0;
  /// The request fails when no byte arrives for this many seconds; 0: only timeoutMs bounds it.
  long stallSeconds = 0;
  /// Called on the main thread as the body arrives: bytes so far, and the total (0 when the
  /// server did not say).
  std::function<void(long long received, long long total)> onProgress;
};

struct HttpResponse {
  int status = 0;  // 0 when no answer came (refused connection, timeout, ...)
  std::string body;
  /// Why the request failed: the transport's reason, or "HTTP <status>" for an error status
  /// (400 and above); empty on success.
  std::string error;
  /// The answer's ETag header as sent ("" without one): the version of the row it holds.
  std::string etag;
  bool ok() const { return error.empty(); }
};

class CurlMulti {
 public:
  /// Registers the frame pump on the live runtime. Answers are taken in up to the setting
  /// max_answer_bytes; a larger one fails its request with an error saying so.
  CurlMulti();
  /// Drops the transfers in flight without calling their handlers.
  ~CurlMulti();
  CurlMulti(const CurlMulti&) = delete;
  CurlMulti& operator=(const CurlMulti&) = delete;

  /// Starts the request; done receives the answer on the main thread in a later frame.
  void Send(HttpRequest request, std::function<void(HttpResponse)> done);
  /// Transfers started and not yet handed over.
  std::size_t pending() const { return transfers_.size(); }
  /// Transfers in flight over every CurlMulti of the process; a headless driver keeps its
  /// virtual clock from running ahead of them.
  static std::size_t InFlight();

 private:
  struct Transfer;
  void Pump();

  void* multi_;
  std::size_t maxAnswerBytes_;
  int pumpId_;
  std::map<void*, Transfer*> transfers_;  // by easy handle
};

}  // namespace platform
