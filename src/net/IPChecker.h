#pragma once
// The location check: asks a geolocation service which country the connection's address is in
// and shows IPLabel when the answer carries "country":"Iran" exactly, IPLabel2 otherwise. The
// answer is not parsed: the test is that exact text, as the service writes it.

#include <memory>
#include <string>

#include "engine/Component.h"
#include "engine/Routine.h"

namespace platform {
class CurlMulti;
}

namespace net {

class IPChecker : public engine::Component {
 public:
  /// The marker the answer must hold, double quotes included, no blanks.
  static constexpr const char* kIranMarker = "\"country\":\"Iran\"";

  std::string apiURL;                      // the setting location_url
  engine::GameObject* IPLabel = nullptr;   // shown for an address in Iran
  engine::GameObject* IPLabel2 = nullptr;  // shown for any other

  IPChecker();
  ~IPChecker() override;
  void Awake() override;
  /// Runs a check.
  void Start() override;

  /// Starts a check (also for buttons); several may run at once, the last to finish decides.
  void CheckIP();
  engine::Routine CheckIPLocation();

 private:
  std::unique_ptr<platform::CurlMulti> http_;
};

}  // namespace net
