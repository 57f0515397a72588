/*
 * Turns HTTP answers into typed values, or into nothing plus a reason in why. Each decoder first
 * passes the answer through Body, which settles status, syntax and top-level kind, then picks
 * members with Text and Int32 or works on the JSON text. The first failing check ends the decode,
 * so no partly filled value gets out.
 */
#include "platform/net/RemoteAnswers.h"

#include <limits>
#include <nlohmann/json.hpp>

#include "records/RecordJson.h"

namespace platform {
namespace {

using nlohmann::json;

// The answer's JSON when it is a 200 with a body of the wanted kind.
std::optional<json> Body(const HttpResponse& res, json::value_t kind, std::string& why) {
  // Other success codes such as 204 fail here too; a non-empty res.error is preferred to the
  // status number as the reason.
  if (!res.ok() || res.status != 200) {
    why = res.error.empty() ? "status " + std::to_string(res.status) : res.error;
    return std::nullopt;
  }
  json j = json::parse(res.body, nullptr, false);
  if (j.is_discarded()) {
    why = "the answer is not JSON";
    return std::nullopt;
  }
  if (j.type() != kind) {
    why = kind == json::value_t::object ? "the answer is not a JSON object"
                                        : "the answer is not a JSON array";
    return std::nullopt;
  }
  return j;
}

// A text member: absent leaves out as it is; any other kind fails.
bool Text(const json& j, const char* name, std::string& out, bool required, std::string& why) {
  auto it = j.find(name);
  if (it == j.end()) {
    if (required) why = std::string(name) + " is missing";
    return !required;
  }
  // An optional member that is present but null still fails, since null is not a string.
  if (!it->is_string()) {
    why = std::string(name) + " is not a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

// A whole-number member that fits an int32 (and is at least `least`).
bool Int32(const json& j, const char* name, int32_t& out, std::string& why, int64_t least) {
  auto it = j.find(name);
  const auto max = std::numeric_limits<int32_t>::max();
  // The parser holds non-negative whole numbers as unsigned, so those are compared as such:
  // 18446744073709551615 read as int64 would turn into -1 and pass a negative least. 3.0 is
  // refused, being stored as a float.
  bool fits = it != j.end() && it->is_number_integer() &&
              (it->is_number_unsigned()
                   ? it->get<std::uint64_t>() <= std::uint64_t(max) &&
                         static_cast<int64_t>(it->get<std::uint64_t>()) >= least
                   : it->get<std::int64_t>() >= least && it->get<std::int64_t>() <= max);
  if (!fits) {
    why = std::string(name) + " is not a whole number from " + std::to_string(least) + " to " +
          std::to_string(max);
    return false;
  }
  out = static_cast<int32_t>(it->get<std::int64_t>());
  return true;
}

}  // namespace

std::optional<LoginAnswer> DecodeLogin(const HttpResponse& res, std::string& why) {
  auto j = Body(res, json::value_t::object, why);
  if (!j) return std::nullopt;
  LoginAnswer a;
  if (!Text(*j, "token", a.token, true, why) || !Text(*j, "username", a.userName, false, why) ||
      !Text(*j, "regdate", a.regdate, false, why) || !Text(*j, "logdate", a.logdate, false, why))
    return std::nullopt;
  // Text accepts an empty string, so the required token needs this extra check.
  if (a.token.empty()) {
    why = "token is empty";
    return std::nullopt;
  }
  if (!Int32(*j, "user_id", a.userId, why, 1)) return std::nullopt;
  return a;
}

std::optional<std::vector<std::string>> DecodeRows(const HttpResponse& res, std::string& why) {
  auto j = Body(res, json::value_t::array, why);
  if (!j) return std::nullopt;
  std::vector<std::string> rows;
  // Elements of other kinds are skipped without failing the answer: [1, {}] gives one row, and []
  // gives an empty list rather than nothing.
  for (const json& row : *j)
    if (row.is_object()) rows.push_back(row.dump(-1, ' ', false, json::error_handler_t::replace));
  return rows;
}

std::optional<std::string> DecodeOneRow(const HttpResponse& res, std::string& why) {
  // The parse only checks the shape; handing back the body keeps the server's own key order and
  // number forms.
  if (!Body(res, json::value_t::object, why)) return std::nullopt;
  return res.body;
}

std::optional<records::ShopOrder> DecodeShopOrder(const HttpResponse& res, std::string& why) {
  auto j = Body(res, json::value_t::object, why);
  if (!j) return std::nullopt;
  records::ShopOrder order;
  // The whole int32 range is let through, so a zero or negative id reaches the caller.
  if (!Int32(*j, "id", order.id, why, std::numeric_limits<int32_t>::min()) ||
      !Text(*j, "status", order.status, true, why))
    return std::nullopt;
  auto paid = j->find("date_paid");
  // The member must be present: null leaves date_paid as ShopOrder builds it, while absence fails
  // the order.
  if (paid == j->end() || !(paid->is_string() || paid->is_null())) {
    why = "date_paid is neither a text nor null";
    return std::nullopt;
  }
  if (paid->is_string()) order.date_paid = paid->get<std::string>();
  auto items = j->find("line_items");
  if (items == j->end() || !items->is_array()) {
    why = "line_items is not an array";
    return std::nullopt;
  }
  for (const json& li : *items) {
    records::ShopOrder::Item item;
    // One bad item fails the whole order, so the caller never gets a shortened list.
    if (!li.is_object()) {
      why = "a line item is not an object";
      return std::nullopt;
    }
    if (!Int32(li, "product_id", item.product_id, why, std::numeric_limits<int32_t>::min()) ||
        !Int32(li, "quantity", item.quantity, why, std::numeric_limits<int32_t>::min()))
      return std::nullopt;
    order.line_items.push_back(item);
  }
  return order;
}

std::optional<records::Leaderboard> DecodeShared(const HttpResponse& res, std::string& why) {
  if (!Body(res, json::value_t::object, why)) return std::nullopt;
  records::Leaderboard row;
  if (!records::FromJson(res.body, row)) {
    why = "a field of the entry has the wrong type";
    return std::nullopt;
  }
  return row;
}

}  // namespace platform
