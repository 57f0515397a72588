/*
 * Ties shop orders to player accounts and books a paid order's gold pack. Order, Claim and
 * Complete all go through OwnedOrder, which fetches the order and matches its checkout name to the
 * caller. Claim records the order in shop_claims and credits the ledger in one write; Complete
 * needs that claim row before it tells the shop. Calls to the shop run outside the storage jobs,
 * so no transaction waits for HTTP.
 */
#include "Shop.h"

#include <optional>

#include "Ledger.h"
#include "records/GoldPacks.h"
#include "server/base/Clock.h"
#include "server/base/HttpError.h"

namespace server {
namespace {

using nlohmann::json;

/// The checkout name the shop records on an order: the meta entry "vantu_username", or a
/// top-level member of that name.
std::string CheckoutName(const json& order) {
  // The first meta entry with a text value wins, and the top-level member counts only when there
  // is none. With neither, the name is empty, which matches no player because the expected name
  // ends in "-A".
  auto meta = order.find("meta_data");
  if (meta != order.end() && meta->is_array())
    for (const json& m : *meta)
      if (m.is_object() && m.value("key", json()) == "vantu_username" && m["value"].is_string())
        return m["value"].get<std::string>();
  auto top = order.find("vantu_username");
  return top != order.end() && top->is_string() ? top->get<std::string>() : std::string();
}

/// What the player may see of an order.
json PlayerView(const json& order) {
  // The answer keeps its shape whatever the order lacks: line_items is an array, and a date_paid
  // that is not a text becomes null.
  json items = json::array();
  if (auto it = order.find("line_items"); it != order.end() && it->is_array())
    for (const json& li : *it)
      if (li.is_object())
        items.push_back({{"product_id", li.value("product_id", json(0))},
                         {"quantity", li.value("quantity", json(0))}});
  json datePaid = order.value("date_paid", json());
  return {{"id", order.value("id", json(0))},
          {"status", order.value("status", json(""))},
          {"date_paid", datePaid.is_string() ? datePaid : json()},
          {"line_items", items}};
}

/// The pack an order buys: one line item of a known pack, quantity 1.
std::optional<records::GoldPack> PackOf(const json& order) {
  const json items = order.value("line_items", json::array());
  if (!items.is_array() || items.size() != 1 || !items[0].is_object()) return std::nullopt;
  const json product = items[0].value("product_id", json()),
             quantity = items[0].value("quantity", json());
  // The type is tested before the number is read, so a product id sent as a text gives no pack
  // instead of an exception. A quantity of 2 is refused too, since the claim books a single pack.
  if (!product.is_number_integer() || quantity != 1) return std::nullopt;
  return records::PackByProduct(product.get<int64_t>());
}

// Only "processing" with a payment date counts. An order already "completed" fails here, so Claim
// refuses it even to the player who claimed it earlier.
bool Paid(const json& order) {
  const json datePaid = order.value("date_paid", json());
  return order.value("status", json()) == "processing" && datePaid.is_string() &&
         !datePaid.get<std::string>().empty();
}

}  // namespace

Shop::Shop(const ShopSettings& settings, Storage& storage) : client_(settings), storage_(storage) {}

std::string Shop::UserName(int64_t userId) {
  return storage_.Read([&](Db& db) {
    Stmt q = db.Query("SELECT username FROM users WHERE id = ?");
    q.Bind(1, userId);
    if (!q.Step()) throw HttpError(401, "unknown account");
    return q.Text(0);
  });
}

json Shop::OwnedOrder(int64_t userId, int64_t orderId) {
  std::optional<json> order = client_.Order(orderId);
  // A missing order and another player's order get the same 404, so the answer does not reveal
  // which ids exist. For the user name "ann" the order must carry "ann-A".
  if (!order || CheckoutName(*order) != UserName(userId) + "-A")
    throw HttpError(404, "no such order");
  return *order;
}

json Shop::Order(int64_t userId, int64_t orderId) {
  return PlayerView(OwnedOrder(userId, orderId));
}

json Shop::Claim(int64_t userId, int64_t orderId) {
  // Ownership, payment and pack are settled before the write, so a refused order leaves no row in
  // shop_claims.
  const json order = OwnedOrder(userId, orderId);
  json view = PlayerView(order);
  if (!Paid(order)) throw HttpError(409, "the order is not paid or already completed");
  const std::optional<records::GoldPack> pack = PackOf(order);
  if (!pack) throw HttpError(409, "the order is not one gold pack");
  // The primary key decides: of two claims at once, exactly one inserts, and that one books the
  // order's own pack. A claim this player made before is answered again and books nothing: the
  // app may never have heard the first answer.
  const std::optional<Money> money = storage_.Write([&](Db& db) -> std::optional<Money> {
    const bool inserted =
        db.Query(
              "INSERT INTO shop_claims (order_id, user_id, claimed_at, gold, used) "
              "VALUES (?, ?, ?, ?, 1) ON CONFLICT (order_id) DO NOTHING")
            .Bind(1, orderId)
            .Bind(2, userId)
            .Bind(3, Clock::Now())
            .Bind(4, int64_t{pack->gold})
            .Run() == 1;
    if (inserted) {
      Money credit;
      // Each amount goes into two fields of the credit, the balance and its running total, and
      // both are booked together.
      credit.gold = credit.totalGbuy = pack->gold;
      credit.diamond = credit.totalDget = pack->diamonds;
      const std::string what = "shop order " + std::to_string(orderId);
      // The note and the booking share the transaction of the insert. If either throws, the claim
      // row is rolled back with them and the order can be claimed again.
      Ledger::Note(db, userId, "shop_claim", 0, pack->gold, "claim", orderId, what);
      return Ledger::Book(db, userId, credit, "claim", orderId,
                          what + ": pack of " + std::to_string(pack->gold) + " gold");
    }
    // Reached when the order already has a claim row. Its own claimant gets the money as it stands
    // now, not as it was after the first claim; for anyone else the empty result becomes a 409
    // below.
    Stmt q = db.Query("SELECT user_id FROM shop_claims WHERE order_id = ?");
    q.Bind(1, orderId);
    if (!q.Step() || q.Int(0) != userId) return std::nullopt;
    return Ledger::MoneyOf(db, userId);
  });
  if (!money) throw HttpError(409, "the order has been claimed already");
  view["player"] = Ledger::MoneyJson(*money);
  return view;
}

void Shop::Complete(int64_t userId, int64_t orderId) {
  // Called for its 404 alone; the order it returns is not needed.
  OwnedOrder(userId, orderId);
  const bool mine = storage_.Read([&](Db& db) {
    Stmt q = db.Query("SELECT 1 FROM shop_claims WHERE order_id = ? AND user_id = ?");
    q.Bind(1, orderId).Bind(2, userId);
    return q.Step();
  });
  if (!mine) throw HttpError(409, "the order has not been claimed by this player");
  // The shop is told before completed_at is set. If it fails, the exception leaves the column
  // untouched and the player can call again; a repeated call sends the same status and moves
  // completed_at to the later time.
  client_.Complete(orderId);
  storage_.Write([&](Db& db) {
    db.Query("UPDATE shop_claims SET completed_at = ? WHERE order_id = ?")
        .Bind(1, Clock::Now())
        .Bind(2, orderId)
        .Run();
  });
}

void Shop::EnsureAccount(int64_t userId) {
  // The shop user gets the plain user name, without the "-A" that orders carry.
  client_.EnsureUser(UserName(userId));
}

}  // namespace server
