#pragma once
// Where the web shop is and the credentials that open it.

#include <string>

namespace server {

/// Where the web shop is and the credentials that open it. They stay on the server: the
/// consumer key reads and writes every order, the administrator password every shop account.
struct ShopSettings {
  std::string ordersUrl = "http://127.0.0.1:8471/wp-json/wc/v3";  // WooCommerce REST root
  std::string consumerKey = "ck_0123456789abcdef0123456789abcdef01234567";
  std::string consumerSecret = "cs_76543210fedcba9876543210fedcba9876543210";
  std::string usersUrl = "http://127.0.0.1:8471/wp-json/wp/v2";  // WordPress REST root
  std::string adminUser = "corvexadmin";
  std::string adminPassword = "DevAppPassw0rdDevAppPass";  // an application password
  std::string emailDomain = "players.corvex.invalid";      // given to the shop users it creates
  int timeoutSeconds = 10;
};

}  // namespace server
