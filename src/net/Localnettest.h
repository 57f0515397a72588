#pragma once
// A diagnostic screen: one button sends a GET to serverUrl (a resource on a local-network
// server) and the label shows what came back.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Widgets.h"
namespace platform {
class CurlMulti;
}

namespace net {

class Localnettest : public engine::Component {
 public:
  Localnettest();
  ~Localnettest() override;

  engine::Button* connectButton = nullptr;
  engine::Text* responseText = nullptr;
  /// The setting local_test_url.
  std::string serverUrl;

  void Start() override;
  /// Sends the request; the label shows "<last segment>:\nReceived: <body>" or
  /// "<last segment>: Error: <reason>".
  void SendRequest();

 private:
  std::unique_ptr<platform::CurlMulti> http_;
};

}  // namespace net
