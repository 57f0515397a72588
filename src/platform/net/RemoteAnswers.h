#pragma once
// Decoding of corvex-server's answers into what the remote-data client hands the app. Every
// decoder takes any bytes at all: an answer of the wrong shape gives nothing and a reason (which
// never quotes the answer, since answers carry tokens), never an exception.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/CurlMulti.h"
#include "records/Leaderboard.h"
#include "records/ShopOrder.h"

namespace platform {

struct LoginAnswer {
  std::string token;
  int32_t userId = 0;
  std::string userName, regdate, logdate;
};

/// A 200 answer {"token": text, "user_id": int32 above 0, "username"/"regdate"/"logdate": texts
/// when present}.
std::optional<LoginAnswer> DecodeLogin(const HttpResponse& res, std::string& why);
/// A 200 answer holding a JSON array: the JSON texts of its elements that are objects.
std::optional<std::vector<std::string>> DecodeRows(const HttpResponse& res, std::string& why);
/// A 200 answer holding a JSON object: its text.
std::optional<std::string> DecodeOneRow(const HttpResponse& res, std::string& why);
/// A 200 answer holding a shop order: {"id": int32, "status": text, "date_paid": text or null,
/// "line_items": [{"product_id": int32, "quantity": int32}, ...]}.
std::optional<records::ShopOrder> DecodeShopOrder(const HttpResponse& res, std::string& why);
/// A 200 answer holding a shared-table entry.
std::optional<records::Leaderboard> DecodeShared(const HttpResponse& res, std::string& why);

}  // namespace platform
