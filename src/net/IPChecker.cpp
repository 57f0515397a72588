/*
 * Runs one HTTP request per check inside a coroutine and shows one of two labels by the answer.
 * Awake has to come first, since it reads the address and creates the client that CheckIPLocation
 * sends through. A failed request is logged and leaves both labels as they were.
 */
#include "net/IPChecker.h"

#include <optional>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "platform/Settings.h"
#include "platform/net/CurlMulti.h"

namespace net {

IPChecker::IPChecker() = default;
IPChecker::~IPChecker() = default;

void IPChecker::Awake() {
  apiURL = platform::AppSettings().Get("location_url");
  http_ = std::make_unique<platform::CurlMulti>();
}

void IPChecker::Start() {
  CheckIP();
}

void IPChecker::CheckIP() {
  StartCoroutine(CheckIPLocation());
}

engine::Routine IPChecker::CheckIPLocation() {
  // Shared with the request's handler, which may outlive this routine's owner.
  auto answer = std::make_shared<std::optional<platform::HttpResponse>>();
  platform::HttpRequest request;
  request.url = apiURL;
  http_->Send(std::move(request), [answer](platform::HttpResponse r) { *answer = std::move(r); });
  // The condition holds a bare pointer, which stays valid because this suspended routine keeps its
  // own shared reference to the answer.
  co_await engine::WaitUntil{[answer = answer.get()] { return answer->has_value(); }};
  const platform::HttpResponse& r = **answer;
  if (!r.ok()) {
    engine::Debug::LogError("Error: " + r.error);
    co_return;
  }
  engine::Debug::Log("Response: " + r.body);
  const bool iran = r.body.find(kIranMarker) != std::string::npos;
  engine::Debug::Log(iran ? "IRANISh IP ADDRESS" : "NOT IRANISh IP ADDRESS");
  if (IPLabel) IPLabel->SetActive(iran);
  if (IPLabel2) IPLabel2->SetActive(!iran);
}

}  // namespace net
