/*
 * Renders four gauges as exposition text from sums and counts over the player, withdraw and
 * shop_claims tables. The start of the day is fixed first, then three queries run inside one Read.
 */
#include "BooksMetrics.h"

#include <ctime>

#include "server/base/Clock.h"
#include "server/storage/Storage.h"

namespace server {
namespace {

std::string Gauge(const char* name, const char* help, long long value) {
  return std::string("# HELP ") + name + " " + help + "\n# TYPE " + name + " gauge\n" + name + " " +
         std::to_string(value) + "\n";
}

int64_t StartOfToday() {
  std::time_t now = static_cast<std::time_t>(Clock::Now());
  std::tm tm{};
  localtime_r(&now, &tm);
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  // With -1, mktime works out itself whether daylight saving applies at midnight. On a day the
  // clock changes, keeping the flag of the present moment could shift the result by an hour.
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm));
}

}  // namespace

std::string BooksMetrics(Storage& storage) {
  const int64_t today = StartOfToday();
  return storage.Read([&](Db& db) {
    // SUM over no rows gives NULL; COALESCE makes it 0, so an empty table still reports a figure.
    Stmt gold = db.Query("SELECT COALESCE(SUM(gold), 0) FROM player");
    gold.Step();
    const int64_t circulating = gold.Int(0);
    Stmt open = db.Query(
        "SELECT COUNT(*), COALESCE(SUM(\"value\"), 0) FROM withdraw "
        "WHERE wd_condition = 1");
    open.Step();
    const int64_t requests = open.Int(0), requested = open.Int(1);
    Stmt claims = db.Query("SELECT COUNT(*) FROM shop_claims WHERE claimed_at >= ?");
    claims.Bind(1, today).Step();
    return Gauge("corvex_books_gold_in_circulation", "Gold the players hold.", circulating) +
           Gauge("corvex_books_payout_requests_open", "Payout requests not yet paid.", requests) +
           Gauge("corvex_books_payout_requests_open_gold", "Gold of the open payout requests.",
                 requested) +
           Gauge("corvex_books_shop_claims_today", "Shop orders claimed since midnight.",
                 claims.Int(0));
  });
}

}  // namespace server
