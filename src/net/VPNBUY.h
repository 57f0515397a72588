#pragma once
// On a buying panel: each time the panel is shown, the location check runs.

#include "engine/Component.h"

namespace net {

class IPChecker;

class VPNBUY : public engine::Component {
 public:
  IPChecker* iPChecker = nullptr;
  void OnEnable() override;
};

}  // namespace net
