/*
 * Starts a shop process on a database in a temporary folder and lets a test reach it from two
 * sides: over HTTP, as a paying browser, and through the SQLite file the process was given. The
 * order methods open their own connection and close it again, so no handle is held between calls.
 * Their busy timeout makes them wait up to five seconds for a lock that the running shop may hold.
 */
#include "support/LocalDevShop.h"

#include <curl/curl.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>

namespace testing_support {
namespace {

// curl may hand over one body in several pieces, so this appends. Returning any other number than
// it was given would make curl abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

std::string Query(sqlite3* db, const std::string& sql) {
  sqlite3_stmt* st = nullptr;
  std::string value;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &st, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  // A NULL column comes back as a null pointer, which a std::string cannot take, so NULL and a
  // missing row both give "".
  if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_text(st, 0))
    value = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  sqlite3_finalize(st);
  return value;
}

}  // namespace

LocalDevShop::LocalDevShop(const std::string& binary) {
  started_ = process_.Start(binary, {"--db", dir_.File("devshop.db"), "--listen", "127.0.0.1:0"});
}

std::string LocalDevShop::ServerSettingsLines() const {
  return "server_shop_orders_url = \"" + url() + "/wp-json/wc/v3\"\n" +
         "server_shop_users_url = \"" + url() + "/wp-json/wp/v2\"\n";
}

std::string LocalDevShop::PayAtCheckout(const std::string& checkoutUrl) const {
  // The page's form posts the same four values back to the page.
  const std::size_t q = checkoutUrl.find('?');
  if (q == std::string::npos) return "";
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  std::string body;
  const std::string form = checkoutUrl.substr(q + 1);
  curl_easy_setopt(curl.get(), CURLOPT_URL, checkoutUrl.substr(0, q).c_str());
  // Makes the request a POST. curl keeps only the pointer here, so `form` must live until the
  // transfer is over, while the URL above is copied.
  curl_easy_setopt(curl.get(), CURLOPT_POSTFIELDS, form.c_str());
  curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 10L);
  if (curl_easy_perform(curl.get()) != CURLE_OK) return "";
  char* location = nullptr;
  // curl does not follow redirects unless told to, so it reports the target here, or null when the
  // answer was no redirect. The text belongs to the handle and is copied before that is cleaned
  // up.
  curl_easy_getinfo(curl.get(), CURLINFO_REDIRECT_URL, &location);
  return location ? location : "";
}

std::string LocalDevShop::OrderStatus(int orderId) const {
  sqlite3* db = nullptr;
  sqlite3_open(dir_.File("devshop.db").c_str(), &db);
  sqlite3_busy_timeout(db, 5000);
  std::string status = Query(db, "SELECT status FROM orders WHERE id = " + std::to_string(orderId));
  sqlite3_close(db);
  return status;
}

void LocalDevShop::SetOrderStatus(int orderId, const std::string& status) const {
  sqlite3* db = nullptr;
  sqlite3_open(dir_.File("devshop.db").c_str(), &db);
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "UPDATE orders SET status = ? WHERE id = ?", -1, &st, nullptr);
  sqlite3_bind_text(st, 1, status.c_str(), -1, SQLITE_TRANSIENT);
  sqlite3_bind_int(st, 2, orderId);
  // An id that matches no row also ends in SQLITE_DONE.
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db);
  sqlite3_finalize(st);
  sqlite3_close(db);
}

int LocalDevShop::AddOrder(int productId, int quantity, const std::string& status,
                           const std::string& checkoutName) const {
  sqlite3* db = nullptr;
  sqlite3_open(dir_.File("devshop.db").c_str(), &db);
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO orders (product_id, quantity, status, date_paid, vantu_username) "
                     "VALUES (?, ?, ?, ?, ?)",
                     -1, &st, nullptr);
  sqlite3_bind_int(st, 1, productId);
  sqlite3_bind_int(st, 2, quantity);
  sqlite3_bind_text(st, 3, status.c_str(), -1, SQLITE_TRANSIENT);
  // Only "pending" leaves date_paid NULL; any other status gets the fixed payment time.
  if (status == "pending")
    sqlite3_bind_null(st, 4);
  else
    sqlite3_bind_text(st, 4, "2026-12-24T10:00:00", -1, SQLITE_STATIC);
  sqlite3_bind_text(st, 5, checkoutName.c_str(), -1, SQLITE_TRANSIENT);
  EXPECT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db);
  sqlite3_finalize(st);
  // The row id is kept per connection, so an insert by the shop meanwhile cannot change it, but it
  // has to be read before the close.
  const int id = static_cast<int>(sqlite3_last_insert_rowid(db));
  sqlite3_close(db);
  return id;
}

}  // namespace testing_support
