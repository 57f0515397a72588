/*
 * Talks to the shop's REST interfaces with blocking libcurl requests. Order, Complete and
 * EnsureUser build the URL and a Basic authorization header, hand them to Send and judge the Reply
 * it returns. Send reports a transport failure as status 0 with a reason, and the callers turn an
 * unexpected status into HttpError 502 through ShopFailed. Order requests use the consumer key
 * pair, user requests the administrator's login.
 */
#include "ShopClient.h"

#include <curl/curl.h>
#include <sodium.h>

#include <memory>

#include "server/base/HttpError.h"

namespace server {
namespace {

using nlohmann::json;

// libcurl may deliver one answer in several pieces, so each is appended. Returning anything but
// the full byte count would make it abort the transfer.
size_t Collect(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

std::string BasicAuth(const std::string& user, const std::string& password) {
  const std::string plain = user + ":" + password;
  // The encoded length includes a terminating zero: for the 3 bytes "a:b" it is 5, and the resize
  // below leaves the 4 characters that belong in the header.
  std::string b64(sodium_base64_encoded_len(plain.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(b64.data(), b64.size(), reinterpret_cast<const unsigned char*>(plain.data()),
                    plain.size(), sodium_base64_VARIANT_ORIGINAL);
  b64.resize(b64.size() - 1);  // the terminating zero
  return "Authorization: Basic " + b64;
}

// Percent-encodes a value for a query or form body, so "a b&c" becomes "a%20b%26c" and cannot
// split into two parameters. The text libcurl returns must go back through curl_free.
std::string Escape(const std::string& text) {
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  char* e = curl_easy_escape(curl.get(), text.c_str(), static_cast<int>(text.size()));
  std::string out = e ? e : "";
  curl_free(e);
  return out;
}

/// A password no one can guess, for a shop account the player never signs in to directly.
std::string RandomPassword() {
  // Leaves out l, I, O, 0 and 1, which look alike. The 57 characters left are drawn evenly; sizeof
  // minus 1 keeps the terminating zero out of the draw.
  static const char kAlphabet[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string p;
  for (int i = 0; i < 24; ++i) p += kAlphabet[randombytes_uniform(sizeof kAlphabet - 1)];
  return p;
}

// A status of 0 stands for no usable answer, so the message then shows the error text instead of
// an HTTP code.
[[noreturn]] void ShopFailed(const std::string& what, long status, const std::string& error) {
  throw HttpError(502, "the shop could not " + what + " (" +
                           (status ? "HTTP " + std::to_string(status) : error) + ")");
}

}  // namespace

ShopClient::ShopClient(ShopSettings settings) : settings_(std::move(settings)) {}

ShopClient::Reply ShopClient::Send(const std::string& method, const std::string& url,
                                   const std::string& auth, const std::string& contentType,
                                   const std::string& body) const {
  Reply reply;
  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) {
    reply.error = "no HTTP handle";
    return reply;
  }
  // libcurl copies each header string into the list but not the list into the handle, so the list
  // has to live until the transfer is over.
  curl_slist* headers = curl_slist_append(nullptr, auth.c_str());
  if (!contentType.empty())
    headers = curl_slist_append(headers, ("Content-Type: " + contentType).c_str());
  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_CUSTOMREQUEST, method.c_str());
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  // Keeps libcurl from using signals for its timeouts, which would not suit a process with many
  // threads.
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  // The limit covers one whole transfer, connecting included. EnsureUser can send three in a row,
  // so with the default of 10 seconds it may hold its thread for about 30.
  curl_easy_setopt(c, CURLOPT_TIMEOUT, static_cast<long>(settings_.timeoutSeconds));
  curl_easy_setopt(c, CURLOPT_MAXFILESIZE, 1L << 20);  // an order or user list, not a download
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, Collect);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &reply.body);
  if (method != "GET") {
    // The body is not copied either; it belongs to the caller and outlives the transfer.
    curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
  }
  CURLcode rc = curl_easy_perform(c);
  curl_slist_free_all(headers);
  // The status is read only after a complete transfer. One that breaks off midway may leave part
  // of a body, but its status stays 0 and the callers refuse it.
  if (rc != CURLE_OK) {
    reply.error = curl_easy_strerror(rc);
    return reply;
  }
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply.status);
  return reply;
}

std::optional<json> ShopClient::Order(int64_t id) const {
  Reply r = Send("GET", settings_.ordersUrl + "/orders/" + std::to_string(id),
                 BasicAuth(settings_.consumerKey, settings_.consumerSecret), "", "");
  // An unknown order is an ordinary result, not a shop failure: Shop turns it into its own 404
  // instead of a 502.
  if (r.status == 404) return std::nullopt;
  if (r.status != 200) ShopFailed("read the order", r.status, r.error);
  // With exceptions off, malformed JSON gives a discarded value, which is no object either, so one
  // test catches both cases.
  json order = json::parse(r.body, nullptr, false);
  if (!order.is_object()) ShopFailed("read the order", 0, "an answer that is not an order");
  return order;
}

void ShopClient::Complete(int64_t id) const {
  Reply r = Send("PUT", settings_.ordersUrl + "/orders/" + std::to_string(id),
                 BasicAuth(settings_.consumerKey, settings_.consumerSecret), "application/json",
                 R"({"status": "completed"})");
  if (r.status != 200) ShopFailed("complete the order", r.status, r.error);
}

void ShopClient::EnsureUser(const std::string& username) const {
  const std::string auth = BasicAuth(settings_.adminUser, settings_.adminPassword);
  Reply found = Send("GET", settings_.usersUrl + "/users?search=" + Escape(username), auth, "", "");
  if (found.status != 200) ShopFailed("look up the user", found.status, found.error);
  // WordPress lists users by their public names; the search answer naming the user is enough.
  if (found.body.find(username) != std::string::npos) return;
  // The password exists only during this call: it creates the user, signs it in below and is then
  // forgotten.
  const std::string password = RandomPassword();
  Reply made = Send("POST", settings_.usersUrl + "/users", auth, "application/json",
                    nlohmann::ordered_json{{"username", username},
                                           {"email", username + "@" + settings_.emailDomain},
                                           {"password", password}}
                        .dump());
  if (made.status != 200 && made.status != 201)
    ShopFailed("create the user", made.status, made.error);
  // Only a user created just now is signed in, as no password is known for one found by the
  // search. The status alone is checked; the token in the answer is dropped.
  Reply token = Send("POST", settings_.usersUrl + "/jwt-auth/v1/token", auth,
                     "application/x-www-form-urlencoded",
                     "username=" + Escape(username) + "&password=" + Escape(password));
  if (token.status != 200) ShopFailed("sign the user in", token.status, token.error);
}

}  // namespace server
