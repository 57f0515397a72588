#pragma once
// A corvex-devshop for one test: a fresh shop database in a temporary folder, a free 127.0.0.1
// port; stopped when the object goes.

#include <string>

#include "platform/net/ServerProcess.h"
#include "support/TempDir.h"

namespace testing_support {

class LocalDevShop {
 public:
  /// Starts the shop (binary = CORVEX_DEVSHOP_BIN) with the development keys.
  explicit LocalDevShop(const std::string& binary);

  bool started() const { return started_; }
  std::string url() const { return process_.url(); }
  /// The corvex-server settings lines that point the server at this shop.
  std::string ServerSettingsLines() const;
  /// What a browser does on the checkout page at this URL (the app's signed link): pays and
  /// follows the shop's answer. Returns where the shop sends the browser back ("" on failure).
  std::string PayAtCheckout(const std::string& checkoutUrl) const;
  /// An order's status at the shop ("" when there is none).
  std::string OrderStatus(int orderId) const;
  /// Changes an order's status directly, as the shop's staff would (a refund, a cancellation).
  void SetOrderStatus(int orderId, const std::string& status) const;
  /// Adds an order directly, as the shop would for another checkout; returns its id.
  int AddOrder(int productId, int quantity, const std::string& status,
               const std::string& checkoutName) const;

 private:
  TempDir dir_;
  platform::ServerProcess process_;
  bool started_ = false;
};

}  // namespace testing_support
