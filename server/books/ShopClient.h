#pragma once
// The web shop as corvex-server reaches it: WooCommerce orders (consumer key and secret) and
// WordPress users (administrator application password). Blocking calls with a deadline, made
// from a request's own thread; the credentials are never logged.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "ShopSettings.h"

namespace server {

class ShopClient {
 public:
  explicit ShopClient(ShopSettings settings);

  /// The order's JSON as the shop holds it; nothing when the shop knows no such order. Throws
  /// HttpError(502) when the shop cannot be reached or answers otherwise.
  std::optional<nlohmann::json> Order(int64_t id) const;
  /// Sets the order's status to "completed"; throws HttpError(502) when the shop refuses.
  void Complete(int64_t id) const;
  /// Makes sure a shop user of this name exists (search, else create) and signs it in once, as
  /// a token check; throws HttpError(502) when a step fails.
  void EnsureUser(const std::string& username) const;

 private:
  struct Reply {
    long status = 0;
    std::string body;
    std::string error;  // the transport's reason when no answer came
  };
  Reply Send(const std::string& method, const std::string& url, const std::string& auth,
             const std::string& contentType, const std::string& body) const;

  ShopSettings settings_;
};

}  // namespace server
