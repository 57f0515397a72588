#pragma once
// The HTTP routes of corvex-server as the app and the server both name them: each path with the
// status its success answers. A request that gets any other status failed.

#include <string>

namespace records::api {

struct Route {
  const char* path;
  int success;
};

inline constexpr Route kHealth{"/v1/health", 200};
inline constexpr Route kRegister{"/v1/accounts/register", 201};
inline constexpr Route kLogin{"/v1/accounts/login", 200};
inline constexpr Route kLogout{"/v1/accounts/logout", 204};
inline constexpr Route kChangePassword{"/v1/accounts/password", 204};
inline constexpr Route kRequestCode{"/v1/accounts/otp", 202};
inline constexpr Route kChangePasswordWithCode{"/v1/accounts/password-otp", 204};
inline constexpr Route kRowsQuery{"/v1/rows/query", 200};
inline constexpr Route kRowsOne{"/v1/rows/one", 200};
inline constexpr Route kRowsUpdate{"/v1/rows", 204};
/// Shared-table entries live under kSharedPrefix + TABLE + "/" + OWNER.
inline constexpr const char* kSharedPrefix = "/v1/shared/";
inline constexpr int kSharedGetSuccess = 200;
inline constexpr int kSharedPutSuccess = 204;

inline constexpr Route kShopAccount{"/v1/shop/account", 204};
/// Shop orders live under kShopOrdersPrefix + ID; "?claim=1" claims the order for crediting, and
/// + "/complete" marks it completed.
inline constexpr const char* kShopOrdersPrefix = "/v1/shop/orders/";
inline constexpr int kShopOrderGetSuccess = 200;
inline constexpr int kShopOrderCompleteSuccess = 204;

/// The path of one shared-table entry.
inline std::string SharedPath(const std::string& table, long long owner) {
  return kSharedPrefix + table + "/" + std::to_string(owner);
}

/// The path that reads (or, with `claim`, claims) one shop order.
inline std::string ShopOrderPath(long long orderId, bool claim) {
  return kShopOrdersPrefix + std::to_string(orderId) + (claim ? "?claim=1" : "");
}

/// The path that marks one shop order completed.
inline std::string ShopOrderCompletePath(long long orderId) {
  return kShopOrdersPrefix + std::to_string(orderId) + "/complete";
}

}  // namespace records::api
