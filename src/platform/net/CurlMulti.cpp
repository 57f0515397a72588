#include "platform/net/CurlMulti.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Runtime.h"
#include "platform/Settings.h"

namespace platform {

namespace {

// The answer's bytes as they come, up to a cap.
struct Received {
  std::string bytes;
  std::size_t maxBytes = 0;
  bool tooLarge = false;
};

// A download's temporary file and what has gone into it.
struct Download {
  std::FILE* file = nullptr;
  curl_off_t written = 0, max = 0;  // max 0: no cap
  bool tooLarge = false;
};

// How far a transfer has come, as curl's progress callback reports it.
struct Counts {
  curl_off_t now = 0, total = 0;
};

}  // namespace

struct CurlMulti::Transfer {
  HttpRequest request;
  std::function<void(HttpResponse)> done;
  curl_slist* headers = nullptr;
  Received received;
  Download download;  // the temporary file of a download
  std::string partPath;
  Counts counts;
  curl_off_t reported = -1;
  ~Transfer() {
    curl_slist_free_all(headers);
    if (download.file) {
      std::fclose(download.file);
      std::remove(partPath.c_str());
    }
  }
};

namespace {

// Transfers started by every CurlMulti of the process and not yet handed over (main thread only).
std::size_t gInFlight = 0;

size_t Collect(char* data, size_t size, size_t count, void* user) {
  auto* r = static_cast<Received*>(user);
  if (size * count > r->maxBytes - r->bytes.size()) {
    // Answering fewer bytes than given makes curl end the transfer with a write error.
    r->tooLarge = true;
    return 0;
  }
  r->bytes.append(data, size * count);
  return size * count;
}

size_t Store(char* data, size_t size, size_t count, void* user) {
  auto* d = static_cast<Download*>(user);
  const auto n = static_cast<curl_off_t>(size * count);
  if (d->max > 0 && n > d->max - d->written) {
    d->tooLarge = true;
    return 0;
  }
  d->written += n;
  return std::fwrite(data, size, count, d->file) * size;
}

int Progress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
  auto* c = static_cast<Counts*>(user);
  c->now = now;
  c->total = total;
  return 0;
}

/// Opens a fresh temporary file beside the target; null when none can be made.
std::FILE* OpenPart(const std::string& target, std::string& partPath) {
  std::string pattern = target + ".part-XXXXXX";
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (!file) {
    ::close(fd);
    std::remove(pattern.c_str());
    return nullptr;
  }
  partPath = pattern;
  return file;
}

}  // namespace

CurlMulti::CurlMulti() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  maxAnswerBytes_ = static_cast<std::size_t>(AppSettings().GetInt("max_answer_bytes", 4 << 20));
  pumpId_ = engine::MainThread::AddPump([this] { Pump(); });
}

CurlMulti::~CurlMulti() {
  if (engine::Runtime::Current()) engine::MainThread::RemovePump(pumpId_);
  gInFlight -= transfers_.size();
  for (auto& [easy, t] : transfers_) {
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    delete t;
  }
  curl_multi_cleanup(multi_);
}

void CurlMulti::Send(HttpRequest request, std::function<void(HttpResponse)> done) {
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  t->done = std::move(done);
  CURL* easy = curl_easy_init();
  const HttpRequest& r = t->request;
  curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, r.timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(r.timeoutMs, 5000L));
  if (r.stallSeconds > 0) {
    // Under one byte a second for that long counts as stalled.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, r.stallSeconds);
  }
  if (r.saveTo.empty()) {
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Collect);
    t->received.maxBytes = maxAnswerBytes_;
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->received);
    // An answer that announces its size is refused before its body is read.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(maxAnswerBytes_));
  } else {
    // A download streams to a file beside its target: no cap on what memory holds.
    t->download.file = OpenPart(r.saveTo, t->partPath);
    t->download.max = static_cast<curl_off_t>(r.maxDownloadBytes);
    if (!t->download.file) {
      curl_easy_cleanup(easy);
      HttpResponse res;
      res.error = "cannot write beside " + r.saveTo;
      engine::MainThread::Post([done = std::move(t->done), res] { done(res); });
      return;
    }
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Store);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t->download);
    if (r.maxDownloadBytes > 0)
      curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                       static_cast<curl_off_t>(r.maxDownloadBytes));
    curl_easy_setopt(easy, CURLOPT_FAILONERROR, 1L);  // an error page is not the file
  }
  if (r.onProgress) {
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, Progress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t->counts);
  }
  if (r.method != "GET") {
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.c_str());
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
  }
  for (const std::string& h : r.headers) t->headers = curl_slist_append(t->headers, h.c_str());
  // curl would otherwise send "Expect: 100-continue" for larger bodies and wait for it.
  t->headers = curl_slist_append(t->headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);
  curl_multi_add_handle(multi_, easy);
  transfers_.emplace(easy, t.release());
  ++gInFlight;
}

std::size_t CurlMulti::InFlight() {
  return gInFlight;
}

void CurlMulti::Pump() {
  if (transfers_.empty()) return;
  int running = 0;
  curl_multi_perform(multi_, &running);
  std::vector<std::pair<std::function<void(long long, long long)>, std::pair<long long, long long>>>
      progress;
  for (auto& [easy, t] : transfers_)
    if (t->request.onProgress && t->counts.now != t->reported) {
      t->reported = t->counts.now;
      progress.push_back({t->request.onProgress, {t->counts.now, t->counts.total}});
    }
  std::vector<std::pair<std::function<void(HttpResponse)>, HttpResponse>> finished;
  int queued = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &queued)) {
    if (msg->msg != CURLMSG_DONE) continue;
    CURL* easy = msg->easy_handle;
    std::unique_ptr<Transfer> t(transfers_.at(easy));
    transfers_.erase(easy);
    --gInFlight;
    HttpResponse res;
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    res.status = static_cast<int>(status);
    curl_header* etag = nullptr;
    if (curl_easy_header(easy, "ETag", 0, CURLH_HEADER, -1, &etag) == CURLHE_OK)
      res.etag = etag->value;
    if (msg->data.result == CURLE_OK) {
      res.body = std::move(t->received.bytes);
      if (res.status >= 400) res.error = "HTTP " + std::to_string(res.status);
    } else if (t->download.file &&
               (t->download.tooLarge || msg->data.result == CURLE_FILESIZE_EXCEEDED)) {
      res.error = "download larger than " + std::to_string(t->request.maxDownloadBytes) + " bytes";
    } else if (t->received.tooLarge || msg->data.result == CURLE_FILESIZE_EXCEEDED) {
      res.error = "answer larger than " + std::to_string(maxAnswerBytes_) + " bytes";
      engine::Debug::LogWarning("HTTP " + t->request.method + " " + t->request.url + ": " +
                                res.error + " (setting max_answer_bytes); request failed");
    } else {
      // A download stops at an error status; say which, as for any other answer.
      res.error = res.status >= 400 ? "HTTP " + std::to_string(res.status)
                                    : curl_easy_strerror(msg->data.result);
    }
    if (std::FILE* file = t->download.file) {
      // The download replaces the target only when all of it arrived.
      const bool complete = res.ok() && std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0;
      std::fclose(file);
      t->download.file = nullptr;
      if (complete && std::rename(t->partPath.c_str(), t->request.saveTo.c_str()) != 0)
        res.error = "cannot replace " + t->request.saveTo;
      if (!complete || !res.ok()) std::remove(t->partPath.c_str());
    }
    curl_multi_remove_handle(multi_, easy);
    curl_easy_cleanup(easy);
    finished.emplace_back(std::move(t->done), std::move(res));
  }
  // Handlers run after the multi handle is settled, since they may start new transfers.
  for (auto& [report, p] : progress) report(p.first, p.second);
  for (auto& [done, res] : finished) done(std::move(res));
}

}  // namespace platform
