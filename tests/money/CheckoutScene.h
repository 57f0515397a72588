#pragma once
// Drives the gold-pack checkout through its real scenes on the in-memory service: a paid order
// at the shop, a pack bought from the hub, and the shop's link brought back.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../hub/HubScene.h"
#include "platform/DeepLinks.h"
#include "platform/Settings.h"
#include "records/ShopOrder.h"

namespace checkout_tests {

/// A one-line order of `quantity` of `product`, paid unless its status is "pending".
inline records::ShopOrder PaidOrder(int32_t id, int32_t product, int32_t quantity = 1,
                                    const std::string& status = "processing") {
  records::ShopOrder o;
  o.id = id;
  o.status = status;
  o.date_paid = status == "pending" ? "" : "2026-12-24T10:00:00";
  o.line_items = {{product, quantity}};
  return o;
}

/// Opens the pack panel and buys pack `pack`; the checkout scene is then open and listening for
/// the shop's link.
inline void ChoosePack(testing_support::AppHarness& h, int pack) {
  platform::AppSettings().Set("browser", "true");  // no browser in tests: the link is ours
  h.Click("Hub/BuyGold");
  h.Frames(2);
  h.Click("Packs/Buypack" + std::to_string(pack));
  ASSERT_TRUE(h.WaitForScene("Paymentscene", 2));
  h.Wait(2.5);  // the checkout opens 2 s after the scene starts
}

/// Signs in (row shaped by `shape`) and buys pack `pack` (see ChoosePack).
inline void BuyPack(testing_support::AppHarness& h, int pack,
                    const std::function<void(records::Player&)>& shape = {}) {
  hub_tests::OpenHub(h, shape);
  ChoosePack(h, pack);
}

/// Back to the hub and the same pack again: a new checkout, listening for a link.
inline void BuyAgain(testing_support::AppHarness& h, int pack) {
  h.Load("Mainscen");
  h.Frames(3);
  ChoosePack(h, pack);
}

/// Brings the shop's link back and lets the flow run to its end.
inline void Return(testing_support::AppHarness& h, const std::string& link) {
  platform::DeepLinks::Activate(link);
  h.Wait(6);
}

}  // namespace checkout_tests
