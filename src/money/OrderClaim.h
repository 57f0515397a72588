#pragma once
// Shop orders between their claim and the Player write that carries their credit, kept in the
// preferences so that a lost answer or a quit loses no purchase. An order is kept before its
// claim is sent, marked credited when its pack is credited (saved with the credit itself), and
// handed to OrderCompletion once the server has acknowledged a write that carries the credit.
//
// The service answers a claim again to the player who made it until a Player write has used its
// gold, so an order still kept is claimed again when the hub opens: answered, it is credited (its
// gold never reached the server); refused, its credit is on the server already (when it was
// credited here, the order is then completed) or it is not this player's to credit. An order
// credited in this run is not claimed again: its credit is on its way in the hub's write.

#include <cstdint>
#include <string>
#include <vector>

namespace money::OrderClaim {

/// The preferences key of the kept orders.
inline constexpr const char* kKey = "PendingOrderClaims";

struct Kept {
  int32_t userId = 0;
  int32_t orderId = 0;
  bool credited = false;  // its pack has been credited on this device
};

/// The kept orders, oldest first (unreadable entries are left out).
std::vector<Kept> Load();
/// Keeps the signed-in player's order as claimed and not yet credited (unless it is kept
/// already), and saves the preferences before returning.
void Claiming(int32_t orderId);
/// Whether the signed-in player's order has been credited on this device: kept as credited,
/// credited in this run, or waiting for its completion.
bool Credited(int32_t orderId);
/// Marks the order credited in this run; the preferences are saved by the save that keeps the
/// credit (Mainish::KeepChanges).
void MarkCredited(int32_t orderId);
/// The server has acknowledged a write carrying the order's credit: the order is forgotten here
/// and remembered for its completion, in one save.
void Written(int32_t orderId);
/// Forgets the order and saves the preferences.
void Forget(int32_t orderId);
/// Takes a payment-success link that no checkout took (the app was started with it, or it came
/// while no checkout listened): its order is kept as claimed for the signed-in player, so that
/// Resume claims it (the service books only this player's paid orders, once), unless it was
/// credited here already. Any other link is logged and dropped.
void KeepReturned(const std::string& url);
/// When the hub opens: claims again the signed-in player's first kept order that this run has
/// not credited, and acts on the answer (credits it through the Purchase chain, completes it, or
/// forgets it; after a failure it stays kept for the next time), then goes on with the next one.
/// Does nothing while a claim of its own is on its way, the checkout is open or a credit is on
/// its way through the Purchase chain.
void Resume();

}  // namespace money::OrderClaim
