#pragma once
// corvex-devshop: a local stand-in of the web shop for development and tests. It serves the
// signed checkout page (which creates a paid order and sends the browser back to the app's deep
// link), the WooCommerce v3 order calls and the WordPress v2 user and token calls that
// corvex-server makes, all on one SQLite file. It is not a shop: nothing is charged. Beside the
// shop it stands in for the location service (/location/json) and the update download (/update,
// /downloads/Corvex.apk), so those flows can be tried locally too.

#include <memory>
#include <string>

#include "server/ServerSettings.h"

namespace devshop {

struct DevShopSettings {
  std::string db = "devshop.db";
  std::string host = "127.0.0.1";
  int port = 8471;
  std::string signingKey;        // the checkout signing key the app signs with
  server::ShopSettings shop;     // the keys corvex-server opens the shop with
  std::string country = "Iran";  // what the location answer says
  std::string updateFile;        // served as the package file; "" for a generated stand-in
};

class DevShop {
 public:
  /// Opens (creating) the shop's database; throws std::runtime_error on failure.
  explicit DevShop(DevShopSettings settings);
  ~DevShop();

  /// Binds the address, prints "corvex-devshop: listening on HOST:PORT" and serves until Stop();
  /// false when the address cannot be bound.
  bool Run();
  /// Makes Run() return; safe from any thread.
  void Stop();

 private:
  struct Parts;
  std::unique_ptr<Parts> parts_;
};

}  // namespace devshop
