#pragma once
// The secrets Api checks requests against.

#include <string>

namespace server {

struct ApiSettings {
  /// The application's three credentials every route but health and readiness needs.
  std::string appId, accessKey, accessSecret;
  /// Opens GET /metrics to peers beyond this machine that send it as a bearer token; empty:
  /// the metrics answer only peers on this machine.
  std::string metricsToken;
};

}  // namespace server
