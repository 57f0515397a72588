/*
 * Stands in for the shop, WordPress and location services the app talks to, on one HTTP server
 * backed by one SQLite file. The constructor registers a handler for each route, and Run then
 * binds the port and blocks while requests are answered on the server's worker threads. A paid
 * checkout inserts an order that the WooCommerce routes later read and update by its id; accounts
 * made through the users route are what the token route checks passwords against. Handlers share
 * the settings and the store through one heap object, and database work goes through Store::With,
 * which serialises it.
 */
#include "devshop/DevShop.h"

#include <httplib.h>
#include <openssl/crypto.h>
#include <sodium.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "platform/Hmac.h"
#include "server/storage/SqliteDb.h"

namespace devshop {
namespace {

using nlohmann::json;

// The name and price are display text for the checkout page and are never parsed. An order row
// keeps only the id.
struct Product {
  int id;
  const char* name;
  const char* price;
};

// The shop's six gold packs (the app credits them by product id and gold amount).
constexpr std::array<Product, 6> kProducts = {{
    {1253, "10 gold", "50,000 toman"},
    {1254, "20 gold", "95,000 toman"},
    {1255, "50 gold", "230,000 toman"},
    {1256, "100 gold + 1 diamond", "450,000 toman"},
    {1775, "200 gold + 2 diamonds", "880,000 toman"},
    {1776, "500 gold + 5 diamonds", "2,150,000 toman"},
}};

// Compares as text, so only the exact decimal form matches: "1253" finds the first pack, while
// "01253" or an empty string gives null. The pointer refers to the static table and stays valid
// for the whole run.
const Product* FindProduct(const std::string& id) {
  for (const Product& p : kProducts)
    if (std::to_string(p.id) == id) return &p;
  return nullptr;
}

// The length test must come first, because CRYPTO_memcmp reads a.size() bytes from both buffers.
// For equal lengths its running time does not depend on where the texts differ, which is why
// signatures and credentials are compared here and not with ==.
bool SameText(const std::string& a, const std::string& b) {
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Escapes text for element content and for quoted attribute values, hence both kinds of quote.
// Each input character is handled once, so the ampersands it writes are not escaped again: "a<b&c"
// becomes "a&lt;b&amp;c".
std::string Html(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// UTC time without a zone suffix, for example 2024-01-02T03:04:05. That is 19 characters and a
// terminator, well within the buffer. gmtime_r fills a local struct, so handlers on different
// threads do not share a result.
std::string Now() {
  std::time_t t = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
  return buf;
}

// The title is escaped here but the body is inserted as markup, so callers must pass any request
// or table text in the body through Html first.
std::string Page(const std::string& title, const std::string& body) {
  return "<!doctype html><html><head><meta charset=\"utf-8\"><title>" + Html(title) +
         "</title><meta name=\"viewport\" content=\"width=device-width\"><style>"
         "body{font-family:sans-serif;background:#1d2b53;color:#fff;display:flex;"
         "justify-content:center;padding-top:10vh}main{background:#fff;color:#222;"
         "border-radius:16px;padding:32px 40px;max-width:420px;box-shadow:0 8px 32px #0006}"
         "button{background:#2a9d8f;color:#fff;border:0;border-radius:10px;font-size:20px;"
         "padding:14px 40px;cursor:pointer}.note{color:#777;font-size:13px}</style></head>"
         "<body><main>" +
         body + "</main></body></html>";
}

/// The SQLite file behind the stand-in; one connection, used under a lock.
class Store {
 public:
  // Order matters: the private file has to exist before sqlite3_open, which would otherwise create
  // it itself. Any failure throws, so a shop is never constructed without its tables.
  explicit Store(const std::string& path) {
    // It holds the stand-in accounts' password hashes.
    server::CreatePrivateFile(path);
    // SQLite normally hands back a connection even when opening fails, which is why the error text
    // can be read from db_ here.
    if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK)
      throw std::runtime_error("cannot open " + path + ": " + sqlite3_errmsg(db_));
    // IF NOT EXISTS keeps the orders and users of an earlier run on the same file. AUTOINCREMENT
    // keeps an order id from being reused, so an id the app still holds cannot come to mean
    // another order. The UNIQUE username is what the conflict clause of the user insert relies on.
    Exec(
        "PRAGMA journal_mode=WAL;"
        "CREATE TABLE IF NOT EXISTS orders (id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " product_id INTEGER NOT NULL, quantity INTEGER NOT NULL, status TEXT NOT NULL,"
        " date_paid TEXT, vantu_username TEXT NOT NULL);"
        "CREATE TABLE IF NOT EXISTS users (id INTEGER PRIMARY KEY AUTOINCREMENT,"
        " username TEXT NOT NULL UNIQUE, email TEXT NOT NULL, password_hash TEXT NOT NULL);");
  }
  ~Store() { sqlite3_close(db_); }

  /// Runs f with a statement for sql, under the store's lock.
  template <class F>
  auto With(const char* sql, F&& f) {
    // The mutex is not recursive, so f must not call With or anything that does, such as
    // OrderJson; that would deadlock. Holding it through f also keeps sqlite3_changes and
    // sqlite3_last_insert_rowid, which are per connection, tied to the statement f has just run.
    std::lock_guard<std::mutex> lock(mutex_);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, sql, -1, &st, nullptr) != SQLITE_OK)
      throw std::runtime_error(sqlite3_errmsg(db_));
    // Finalizes the statement on return and when f throws. It is declared after the lock and so
    // destroyed before it, which means the statement is gone before another thread can use the
    // connection.
    struct Finalize {
      sqlite3_stmt* s;
      ~Finalize() { sqlite3_finalize(s); }
    } finalize{st};
    // The result is built before the statement is finalized, so f must return copies and not
    // pointers into column data. With returns by value, and every return in f must have the same
    // type.
    return f(st, db_);
  }

 private:
  // Takes no lock: it is called only from the constructor, before any other thread can reach the
  // store.
  void Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      // The message belongs to SQLite, so it is copied before being freed and the copy is thrown.
      std::string e = err ? err : "?";
      sqlite3_free(err);
      throw std::runtime_error(e);
    }
  }
  sqlite3* db_ = nullptr;
  std::mutex mutex_;
};

// Copies the column, since SQLite's pointer lasts only until the next step or finalize. NULL
// becomes an empty string; a caller that must tell the two apart checks the column type first, as
// OrderJson does for date_paid.
std::string Text(sqlite3_stmt* st, int col) {
  const unsigned char* t = sqlite3_column_text(st, col);
  return t ? reinterpret_cast<const char*>(t) : "";
}

// Parameters count from 1, while the columns read by Text count from 0. SQLITE_TRANSIENT makes
// SQLite copy the bytes at once, so temporaries such as the result of Now() may be passed.
void Bind(sqlite3_stmt* st, int i, const std::string& v) {
  sqlite3_bind_text(st, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

/// The order as WooCommerce's v3 API shows it; null when there is none.
json OrderJson(Store& store, int64_t id) {
  return store.With(
      "SELECT id, product_id, quantity, status, date_paid, vantu_username FROM orders WHERE id = ?",
      [&](sqlite3_stmt* st, sqlite3*) {
        sqlite3_bind_int64(st, 1, id);
        // A missing row returns a null json, which callers test with is_null to answer 404. Both
        // returns are spelled as json so that the lambda has a single return type.
        if (sqlite3_step(st) != SQLITE_ROW) return json();
        json datePaid = sqlite3_column_type(st, 4) == SQLITE_NULL ? json() : json(Text(st, 4));
        return json{
            {"id", sqlite3_column_int64(st, 0)},
            {"status", Text(st, 3)},
            {"date_paid", datePaid},
            {"line_items", json::array({{{"product_id", sqlite3_column_int64(st, 1)},
                                         {"quantity", sqlite3_column_int64(st, 2)}}})},
            {"meta_data", json::array({{{"key", "vantu_username"}, {"value", Text(st, 5)}}})}};
      });
}

// Builds the whole Authorization header value once, so that a request is checked by comparing text
// and nothing has to be decoded. For user "a" and password "b" it gives "Basic YTpi".
std::string BasicAuth(const std::string& user, const std::string& password) {
  const std::string plain = user + ":" + password;
  std::string b64(sodium_base64_encoded_len(plain.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(b64.data(), b64.size(), reinterpret_cast<const unsigned char*>(plain.data()),
                    plain.size(), sodium_base64_VARIANT_ORIGINAL);
  // The encoded length counts the terminating NUL: "a:b" needs 4 characters plus 1. Leaving it in
  // would make the size differ from every real header and refuse all requests.
  b64.resize(b64.size() - 1);
  return "Basic " + b64;
}

void JsonAnswer(httplib::Response& res, int status, const json& body) {
  res.status = status;
  res.set_content(body.dump(), "application/json");
}

}  // namespace

// Members are initialised in declaration order, so settings must stay ahead of store, which opens
// settings.db. Destruction runs the other way: the server goes first, then the store its handlers
// use.
struct DevShop::Parts {
  explicit Parts(DevShopSettings s) : settings(std::move(s)), store(settings.db) {}
  DevShopSettings settings;
  Store store;
  httplib::Server http;
};

DevShop::DevShop(DevShopSettings settings) {
  // sodium_init returns 1 when the library is already initialised, so only a negative value is a
  // failure. It runs before the hashing and random functions that the handlers use.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not start");
  parts_ = std::make_unique<Parts>(std::move(settings));
  // Handlers capture this reference. It stays valid because Parts lives on the heap and is held
  // until the DevShop is destroyed.
  Parts& p = *parts_;
  httplib::Server& http = p.http;
  http.set_payload_max_length(64 * 1024);
  // Without SO_REUSEPORT (cpp-httplib's default sets it): a second shop on a taken port must
  // fail to start, not share the port with the first.
  http.set_socket_options([](int sock) {
    // SO_REUSEADDR lets a restarted shop bind again while connections of the previous run are
    // still in TIME_WAIT.
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });

  // The checkout page: the app's signed link shows the pack and a pay button.
  auto checkout = [&p](const httplib::Request& req, httplib::Response& res, bool pay) {
    const std::string product = req.get_param_value("product_id");
    const std::string quantity = req.get_param_value("quantity");
    const std::string signature = req.get_param_value("signature");
    const std::string player = req.get_param_value("vantu_username");
    const Product* pack = FindProduct(product);
    // The quantity must be exactly "1" because the insert below writes a literal 1. The signature
    // is the hex HMAC of the two values joined without a separator: product 1253 and quantity 1
    // sign "12531". The order of the tests also ensures that pack is not null from here on.
    if (!pack || quantity != "1" || player.empty() ||
        !SameText(signature,
                  platform::Hmac::Sha256Hex(p.settings.signingKey, product + quantity))) {
      res.status = 400;
      res.set_content(Page("Checkout refused",
                           "<h2>This checkout link is not valid.</h2><p>Go back to the app and "
                           "choose a pack again.</p>"),
                      "text/html; charset=utf-8");
      return;
    }
    // GET only shows the form and writes nothing. The form posts the same four parameters back to
    // this path, so the POST passes through the checks above again before an order is made.
    if (!pay) {
      res.set_content(
          Page("Checkout",
               "<h2>" + Html(pack->name) + "</h2><p>Price: <b>" + Html(pack->price) +
                   "</b></p><p>Player: " + Html(player) +
                   "</p><form method=\"post\" action=\"direct_checkout.php\">"
                   "<input type=\"hidden\" name=\"product_id\" value=\"" +
                   Html(product) +
                   "\"><input type=\"hidden\" name=\"quantity\" value=\"1\">"
                   "<input type=\"hidden\" name=\"signature\" value=\"" +
                   Html(signature) + "\"><input type=\"hidden\" name=\"vantu_username\" value=\"" +
                   Html(player) +
                   "\"><button type=\"submit\">Pay</button></form>"
                   "<p class=\"note\">corvex-devshop: a development stand-in; nothing is "
                   "charged.</p>"),
          "text/html; charset=utf-8");
      return;
    }
    // The order is stored as already paid, with status processing and a payment date, since no
    // payment step follows. The new id is read inside the lambda, while the lock still keeps other
    // inserts away.
    const int64_t id = p.store.With(
        "INSERT INTO orders (product_id, quantity, status, date_paid, vantu_username) "
        "VALUES (?, 1, 'processing', ?, ?)",
        [&](sqlite3_stmt* st, sqlite3* db) {
          sqlite3_bind_int(st, 1, pack->id);
          Bind(st, 2, Now());
          Bind(st, 3, player);
          if (sqlite3_step(st) != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(db));
          return static_cast<int64_t>(sqlite3_last_insert_rowid(db));
        });
    std::printf("corvex-devshop: order %lld paid (%s)\n", static_cast<long long>(id), pack->name);
    std::fflush(stdout);
    // Status 303 makes the browser follow with a GET, so the form is not posted again. The
    // vantuapp scheme hands the order id to the app.
    res.set_redirect("vantuapp://payment-success?order_id=" + std::to_string(id), 303);
  };
  // The lambda is copied into both routes because the local one ends with the constructor.
  http.Get("/direct_checkout.php", [checkout](const httplib::Request& req, httplib::Response& res) {
    checkout(req, res, false);
  });
  http.Post("/direct_checkout.php",
            [checkout](const httplib::Request& req, httplib::Response& res) {
              checkout(req, res, true);
            });

  // The location service's answer, in the shape the app looks for.
  http.Get("/location/json", [&p](const httplib::Request&, httplib::Response& res) {
    JsonAnswer(res, 200,
               {{"status", "success"}, {"country", p.settings.country}, {"query", "127.0.0.1"}});
  });
  // Stand-ins of the product's social channels and support contacts the app's links open.
  http.Get(R"(/(social|support)/(instagram|telegram|eitaa))", [](const httplib::Request& req,
                                                                 httplib::Response& res) {
    // Match 0 is the whole path, so the two groups start at 1.
    const std::string kind = req.matches[1], channel = req.matches[2];
    res.set_content(Page("Corvex on " + channel,
                         "<h2>Corvex " + std::string(kind == "social" ? "channel" : "support") +
                             " on " + channel +
                             "</h2><p>This is the local stand-in of the page the app "
                             "links to; an installation sets the real address.</p>"),
                    "text/html; charset=utf-8");
  });
  // The update page and the package file.
  http.Get("/update", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(Page("Update",
                         "<h2>A new version of Corvex</h2><p>The app downloads it from "
                         "<code>/downloads/Corvex.apk</code>.</p>"),
                    "text/html; charset=utf-8");
  });
  http.Get("/downloads/Corvex.apk", [&p](const httplib::Request&, httplib::Response& res) {
    std::string body;
    if (!p.settings.updateFile.empty()) {
      // Read on each request, so a replaced package is served without a restart. A path that
      // cannot be opened gives 404, while an empty setting selects the generated package below.
      std::ifstream in(p.settings.updateFile, std::ios::binary);
      if (!in) {
        res.status = 404;
        return;
      }
      body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } else {
      // A stand-in package of 1 MiB, so that the download's progress can be seen.
      const std::string line = "corvex-devshop: a stand-in of the Corvex package file.\n";
      while (body.size() < (1u << 20)) body += line;
    }
    res.set_content(body, "application/vnd.android.package-archive");
  });

  // WooCommerce v3: orders, with the consumer key and secret.
  const std::string wcAuth = BasicAuth(p.settings.shop.consumerKey, p.settings.shop.consumerSecret);
  // On refusal this fills in the 401 answer itself, so a handler only has to return. The expected
  // header is captured by value because it is a local of the constructor.
  auto wcAllowed = [wcAuth](const httplib::Request& req, httplib::Response& res) {
    if (SameText(req.get_header_value("Authorization"), wcAuth)) return true;
    JsonAnswer(res, 401, {{"code", "woocommerce_rest_cannot_view"}});
    return false;
  };
  http.Get(R"(/wp-json/wc/v3/orders/(\d{1,10}))",
           [&p, wcAllowed](const httplib::Request& req, httplib::Response& res) {
             if (!wcAllowed(req, res)) return;
             // The route admits 1 to 10 digits, at most 9999999999, which fits a 64-bit integer,
             // so stoll cannot throw here.
             json order = OrderJson(p.store, std::stoll(req.matches[1]));
             if (order.is_null())
               JsonAnswer(res, 404, {{"code", "woocommerce_rest_shop_order_invalid_id"}});
             else
               JsonAnswer(res, 200, order);
           });
  http.Put(R"(/wp-json/wc/v3/orders/(\d{1,10}))",
           [&p, wcAllowed](const httplib::Request& req, httplib::Response& res) {
             if (!wcAllowed(req, res)) return;
             // With exceptions turned off, malformed JSON gives a discarded value, which is not an
             // object. The is_object test must come first, because value() throws on anything
             // else; a missing status falls back to null and is refused too.
             json body = json::parse(req.body, nullptr, false);
             const int64_t id = std::stoll(req.matches[1]);
             if (!body.is_object() || !body.value("status", json()).is_string()) {
               JsonAnswer(res, 400, {{"code", "rest_invalid_param"}});
               return;
             }
             const int changed = p.store.With("UPDATE orders SET status = ? WHERE id = ?",
                                              [&](sqlite3_stmt* st, sqlite3* db) {
                                                Bind(st, 1, body["status"].get<std::string>());
                                                sqlite3_bind_int64(st, 2, id);
                                                sqlite3_step(st);
                                                return sqlite3_changes(db);
                                              });
             // SQLite counts the rows matched by WHERE even if the status was already the same, so
             // repeating a PUT still answers 200 and 0 means that there is no such order. The
             // order is read back only after With has released the lock.
             if (changed == 0)
               JsonAnswer(res, 404, {{"code", "woocommerce_rest_shop_order_invalid_id"}});
             else
               JsonAnswer(res, 200, OrderJson(p.store, id));
           });

  // WordPress v2: users and the JWT token, with the administrator's application password.
  const std::string wpAuth = BasicAuth(p.settings.shop.adminUser, p.settings.shop.adminPassword);
  auto wpAllowed = [wpAuth](const httplib::Request& req, httplib::Response& res) {
    if (SameText(req.get_header_value("Authorization"), wpAuth)) return true;
    JsonAnswer(res, 401, {{"code", "rest_not_logged_in"}});
    return false;
  };
  http.Get(
      "/wp-json/wp/v2/users", [&p, wpAllowed](const httplib::Request& req, httplib::Response& res) {
        if (!wpAllowed(req, res)) return;
        const std::string search = req.get_param_value("search");
        // instr looks for a plain, case-sensitive substring, without the wildcards of LIKE: "ali"
        // finds both "ali" and "khalil". An empty search lists every user. Callers that want one
        // account must compare the names themselves.
        json users =
            p.store.With("SELECT id, username FROM users WHERE instr(username, ?) > 0 ORDER BY id",
                         [&](sqlite3_stmt* st, sqlite3*) {
                           Bind(st, 1, search);
                           json list = json::array();
                           while (sqlite3_step(st) == SQLITE_ROW)
                             list.push_back({{"id", sqlite3_column_int64(st, 0)},
                                             {"name", Text(st, 1)},
                                             {"slug", Text(st, 1)}});
                           return list;
                         });
        JsonAnswer(res, 200, users);
      });
  http.Post("/wp-json/wp/v2/users", [&p, wpAllowed](const httplib::Request& req,
                                                    httplib::Response& res) {
    if (!wpAllowed(req, res)) return;
    json body = json::parse(req.body, nullptr, false);
    if (!body.is_object() || !body.value("username", json()).is_string() ||
        !body.value("email", json()).is_string() || !body.value("password", json()).is_string()) {
      JsonAnswer(res, 400, {{"code", "rest_missing_callback_param"}});
      return;
    }
    const std::string password = body["password"].get<std::string>();
    char hash[crypto_pwhash_STRBYTES];
    // The result is a terminated string that carries its own salt and cost settings, so one column
    // is enough to verify it later. Hashing is slow and memory-hungry on purpose, so it is done
    // before With and does not hold the lock; it fails when the memory cannot be had.
    if (crypto_pwhash_str(hash, password.c_str(), password.size(),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
      JsonAnswer(res, 500, {{"code", "out_of_memory"}});
      return;
    }
    const int64_t id = p.store.With(
        "INSERT INTO users (username, email, password_hash) VALUES (?, ?, ?) "
        "ON CONFLICT (username) DO NOTHING",
        [&](sqlite3_stmt* st, sqlite3* db) {
          Bind(st, 1, body["username"].get<std::string>());
          Bind(st, 2, body["email"].get<std::string>());
          Bind(st, 3, hash);
          sqlite3_step(st);
          // A taken username changes no rows, and the last row id would then still be that of an
          // earlier insert, so the change count is tested first. Real ids start at 1, which leaves
          // 0 free to mean "exists".
          return sqlite3_changes(db) ? static_cast<int64_t>(sqlite3_last_insert_rowid(db)) : 0;
        });
    if (id == 0)
      JsonAnswer(res, 400, {{"code", "existing_user_login"}});
    else
      JsonAnswer(res, 201, {{"id", id}, {"username", body["username"]}});
  });
  http.Post("/wp-json/wp/v2/jwt-auth/v1/token", [&p](const httplib::Request& req,
                                                     httplib::Response& res) {
    const std::string username = req.get_param_value("username");
    const std::string password = req.get_param_value("password");
    const std::string hash = p.store.With(
        "SELECT password_hash FROM users WHERE username = ?", [&](sqlite3_stmt* st, sqlite3*) {
          Bind(st, 1, username);
          return sqlite3_step(st) == SQLITE_ROW ? Text(st, 0) : std::string();
        });
    // An unknown user gives an empty hash and the same 403 as a wrong password. The slow
    // verification runs after the lock is released.
    if (hash.empty() ||
        crypto_pwhash_str_verify(hash.c_str(), password.c_str(), password.size()) != 0) {
      JsonAnswer(res, 403, {{"code", "[jwt_auth] incorrect_password"}});
      return;
    }
    unsigned char raw[24];
    randombytes_buf(raw, sizeof raw);
    // Two hex digits per byte and a terminator: 24 bytes need 49 characters.
    char token[sizeof raw * 2 + 1];
    sodium_bin2hex(token, sizeof token, raw, sizeof raw);
    JsonAnswer(res, 200, {{"token", token}, {"user_nicename", username}});
  });
}

// Defined here, where Parts is complete, because the unique_ptr must be able to delete it.
DevShop::~DevShop() = default;

// Blocks until Stop is called or listening fails; returns false at once if the port cannot be
// bound.
bool DevShop::Run() {
  const DevShopSettings& s = parts_->settings;
  // Port 0 lets the system choose a free port, and the line printed below then names the real one.
  // Both kinds of bind failure end up as -1.
  int port = s.port;
  if (port == 0)
    port = parts_->http.bind_to_any_port(s.host);
  else if (!parts_->http.bind_to_port(s.host, port))
    port = -1;
  if (port < 0) {
    std::fprintf(stderr, "corvex-devshop: cannot listen on %s:%d\n", s.host.c_str(), s.port);
    return false;
  }
  std::printf("corvex-devshop: listening on %s:%d\n", s.host.c_str(), port);
  // Flushed before the blocking call, so that a process reading this output through a pipe learns
  // the port at once. The socket is already bound by then.
  std::fflush(stdout);
  return parts_->http.listen_after_bind();
}

// Run occupies its own thread, so this is called from another one; it makes listen_after_bind
// return.
void DevShop::Stop() {
  parts_->http.stop();
}

}  // namespace devshop
