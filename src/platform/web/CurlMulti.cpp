// The browser build's HTTP: the same interface over the browser's own requests (emscripten's
// fetch, which uses XMLHttpRequest). The browser calls back between frames; answers are queued
// there and handed to their handlers by the frame pump, as the libcurl build does.
#include "platform/net/CurlMulti.h"

#include <emscripten/fetch.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Runtime.h"
#include "platform/AtomicFile.h"
#include "platform/Settings.h"

namespace platform {

namespace {

// What the browser's callbacks report of one request.
struct Outcome {
  bool finished = false;
  HttpResponse response;
  long long received = 0, total = 0;
};

}  // namespace

// Owns everything the browser request points into: the body, the header texts and the outcome its
// callbacks write. It therefore stays at one heap address until the fetch is closed.
struct CurlMulti::Transfer {
  HttpRequest request;
  std::function<void(HttpResponse)> done;
  std::vector<std::string> headerStore;  // name, value, name, value, ...
  std::vector<const char*> headerPointers;
  emscripten_fetch_t* fetch = nullptr;
  Outcome outcome;
  // Starts at -1 so that the first pump reports progress even at 0 bytes received.
  long long reported = -1;
};

namespace {

// Shared by all CurlMulti objects: Send adds one, Pump takes one off per finished transfer, and
// the destructor takes off those still listed.
std::size_t gInFlight = 0;

// Serves success and error alike; Pump tells them apart by the status. The body is copied because
// closing the fetch frees its data.
void Finish(emscripten_fetch_t* fetch) {
  auto* o = static_cast<Outcome*>(fetch->userData);
  o->finished = true;
  o->response.status = fetch->status;
  o->response.body.assign(fetch->data, static_cast<std::size_t>(fetch->numBytes));
}

void Progress(emscripten_fetch_t* fetch) {
  auto* o = static_cast<Outcome*>(fetch->userData);
  o->received = static_cast<long long>(fetch->dataOffset + fetch->numBytes);
  o->total = static_cast<long long>(fetch->totalBytes);
}

}  // namespace

CurlMulti::CurlMulti() : multi_(nullptr) {
  maxAnswerBytes_ = static_cast<std::size_t>(AppSettings().GetInt("max_answer_bytes", 4 << 20));
  // The pump captures this object, so the destructor has to remove it.
  pumpId_ = engine::MainThread::AddPump([this] { Pump(); });
}

CurlMulti::~CurlMulti() {
  if (engine::Runtime::Current()) engine::MainThread::RemovePump(pumpId_);
  gInFlight -= transfers_.size();
  for (auto& [fetch, t] : transfers_) {
    // Closing an unfinished fetch calls its error callback, which writes into the transfer's
    // outcome, so the transfer is deleted only afterwards.
    emscripten_fetch_close(static_cast<emscripten_fetch_t*>(fetch));  // aborts one in flight
    delete t;
  }
}

// Starts the request and returns at once; `done` runs from a later Pump.
void CurlMulti::Send(HttpRequest request, std::function<void(HttpResponse)> done) {
  auto t = std::make_unique<Transfer>();
  t->request = std::move(request);
  t->done = std::move(done);
  const HttpRequest& r = t->request;
  for (const std::string& h : r.headers) {
    std::size_t colon = h.find(':');
    // A header line without a colon is dropped. "A:  b" gives the pair "A", "b", and "A:" gives an
    // empty value.
    if (colon == std::string::npos) continue;
    std::size_t value = h.find_first_not_of(' ', colon + 1);
    t->headerStore.push_back(h.substr(0, colon));
    t->headerStore.push_back(value == std::string::npos ? "" : h.substr(value));
  }
  // Pointers are taken only once the store is complete, since a growing vector moves its strings.
  // The null below ends the list for emscripten.
  for (const std::string& s : t->headerStore) t->headerPointers.push_back(s.c_str());
  t->headerPointers.push_back(nullptr);

  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  // Init has zeroed the attributes, so copying at most size - 1 characters keeps the method
  // NUL-terminated.
  std::strncpy(attr.requestMethod, r.method.c_str(), sizeof attr.requestMethod - 1);
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(r.timeoutMs);
  attr.requestHeaders = t->headerPointers.data();
  if (r.method != "GET") {
    attr.requestData = r.body.data();
    attr.requestDataSize = r.body.size();
  }
  attr.userData = &t->outcome;
  attr.onsuccess = Finish;
  attr.onerror = Finish;
  if (r.onProgress) attr.onprogress = Progress;
  t->fetch = emscripten_fetch(&attr, r.url.c_str());
  transfers_.emplace(t->fetch, t.get());
  t.release();
  ++gInFlight;
}

std::size_t CurlMulti::InFlight() {
  return gInFlight;
}

// Works in two steps: the loop settles transfers and gathers the calls to make, then the handlers
// run on local lists. A handler may thus call Send, which changes transfers_, without upsetting
// the loop.
void CurlMulti::Pump() {
  if (transfers_.empty()) return;
  std::vector<std::pair<std::function<void(long long, long long)>, std::pair<long long, long long>>>
      progress;
  std::vector<std::pair<std::function<void(HttpResponse)>, HttpResponse>> finished;
  for (auto it = transfers_.begin(); it != transfers_.end();) {
    Transfer* t = it->second;
    const Outcome& o = t->outcome;
    if (t->request.onProgress && o.received != t->reported) {
      t->reported = o.received;
      progress.push_back({t->request.onProgress, {o.received, o.total}});
    }
    if (!o.finished) {
      ++it;
      continue;
    }
    // Takes ownership back from the map, so the transfer lives to the end of this pass, past the
    // close and the erase.
    std::unique_ptr<Transfer> owned(t);
    emscripten_fetch_close(t->fetch);
    it = transfers_.erase(it);
    --gInFlight;
    HttpResponse res = std::move(t->outcome.response);
    const HttpRequest& r = t->request;
    // Status 0 means that no HTTP answer came. From 400 up the body is kept for the caller, unless
    // it was meant for a file.
    if (res.status == 0) {
      res.body.clear();
      res.error = "no answer";
    } else if (res.status >= 400) {
      res.error = "HTTP " + std::to_string(res.status);
      // An error page never reaches the saveTo file.
      if (!r.saveTo.empty()) res.body.clear();
    } else if (r.saveTo.empty() && res.body.size() > maxAnswerBytes_) {
      res.body.clear();
      res.error = "answer larger than " + std::to_string(maxAnswerBytes_) + " bytes";
      engine::Debug::LogWarning("HTTP " + r.method + " " + r.url + ": " + res.error +
                                " (setting max_answer_bytes); request failed");
    } else if (!r.saveTo.empty()) {
      // A limit of 0 or less means no limit. Whether or not the write succeeds, the body is
      // cleared and the caller looks at the error.
      if (r.maxDownloadBytes > 0 && static_cast<long long>(res.body.size()) > r.maxDownloadBytes)
        res.error = "download larger than " + std::to_string(r.maxDownloadBytes) + " bytes";
      else if (!WriteFileAtomically(r.saveTo, res.body))
        res.error = "cannot replace " + r.saveTo;
      res.body.clear();
    }
    finished.emplace_back(std::move(t->done), std::move(res));
  }
  // Progress goes first, so a transfer that ends in this pass reports its bytes before its answer.
  for (auto& [report, p] : progress) report(p.first, p.second);
  for (auto& [done, res] : finished) done(std::move(res));
}

}  // namespace platform
