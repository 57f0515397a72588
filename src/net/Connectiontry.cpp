#include "net/Connectiontry.h"

#include <memory>
#include <optional>

#include "engine/Log.h"
#include "engine/Singleton.h"
#include "net/GuardedOperation.h"
#include "platform/Settings.h"
#include "platform/net/CurlMulti.h"

namespace net {

namespace {

std::string ProbeUrl(const platform::Settings& settings) {
  std::string url = settings.Get("probe_url");
  if (!url.empty()) return url;
  // Trailing slashes are stripped from this fallback so that the joined path has no double slash.
  url = settings.Get("service_url");
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url + "/v1/health";
}

}  // namespace

Connectiontry::Connectiontry() : testUrl(ProbeUrl(platform::AppSettings())) {}
Connectiontry::~Connectiontry() = default;

void Connectiontry::Awake() {
  if (!instance) instance = this;
  http_ = std::make_unique<platform::CurlMulti>();
}

void Connectiontry::OnDestroy() {
  engine::ReleaseInstance(instance, this);
}

engine::Routine Connectiontry::CheckConnection() {
  auto result = std::make_shared<std::optional<platform::HttpResponse>>();
  platform::HttpRequest request;
  request.url = testUrl;
  request.timeoutMs = 10000;
  http_->Send(request, [result](platform::HttpResponse r) { *result = std::move(r); });
  const std::optional<platform::HttpResponse>* answer = result.get();
  co_await engine::WaitUntil{[answer] { return answer->has_value(); }};
  const platform::HttpResponse& r = **result;
  if (!r.ok()) {
    engine::Debug::LogError("Connection error: " + r.error);
    connected_ = false;
    justone = true;
    ShowNetout(true);
  } else {
    engine::Debug::Log("Connected successfully");
    connected_ = true;
    rerunDelay_ = StartCoroutine(ExecuteAfterDelay(5.0f, [this] {
      Updateafternetout();
      if (connected_ && !GuardedPending()) HideNetout();
    }));
  }
}

engine::Routine Connectiontry::CheckConnectionWithRetry() {
  engine::RoutineHandle probe = StartCoroutine(CheckConnection());
  co_await engine::WaitUntil{[this, probe] { return !IsRunning(probe); }};
}

void Connectiontry::Conectedfalse() {
  connected_ = false;
  StartCoroutine(CheckConnectionWithRetry());
}

void Connectiontry::Updateafternetout() {
  if (!justone) return;
  struct Pending {
    bool Connectiontry::*flag;
    const std::function<bool()>& run;
  };
  const Pending order[] = {{&Connectiontry::playerupdatef, reruns.playerUpdate},
                           {&Connectiontry::playerreadf, reruns.playerRead},
                           {&Connectiontry::purchaseupdatef, reruns.purchaseUpdate},
                           {&Connectiontry::purchasereadf, reruns.purchaseRead},
                           {&Connectiontry::withdrawupdatef, reruns.withdrawUpdate},
                           {&Connectiontry::withdrawreadf, reruns.withdrawRead}};
  bool dropped = false;
  for (const Pending& p : order) {
    if (!(this->*p.flag)) continue;
    HideNetout();
    if (p.run && p.run()) {
      justone = false;
      return;
    }
    this->*p.flag = false;
    dropped = true;
  }
  if (dropped) RefreshBusyMessage();
}

}  // namespace net
