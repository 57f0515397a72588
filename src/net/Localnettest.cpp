/*
 * Sends one request per button press and writes the body or the error to a label, prefixed with
 * the address's last segment.
 */
#include "net/Localnettest.h"

#include "platform/Settings.h"
#include "platform/net/CurlMulti.h"

namespace net {

Localnettest::Localnettest() : serverUrl(platform::AppSettings().Get("local_test_url")) {}
Localnettest::~Localnettest() = default;

void Localnettest::Start() {
  http_ = std::make_unique<platform::CurlMulti>();
  if (connectButton) connectButton->onClick.AddListener([this] { SendRequest(); });
}

void Localnettest::SendRequest() {
  // For "/api/ping" this gives "ping"; without a slash find_last_of returns npos, npos + 1 wraps
  // to 0 and the whole string is kept.
  std::string segment = serverUrl.substr(serverUrl.find_last_of('/') + 1);
  platform::HttpRequest request;
  request.url = serverUrl;
  engine::Ref<Localnettest> self(this);
  http_->Send(request, [self, segment](platform::HttpResponse r) {
    if (!self || !self->responseText) return;
    self->responseText->text =
        r.ok() ? segment + ":\nReceived: " + r.body : segment + ": Error: " + r.error;
  });
}

}  // namespace net
