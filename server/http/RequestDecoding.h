#pragma once
// Turning received bytes into an API request under the API's limits: every header byte counts
// toward one total, the body limit holds for the bytes received (chunked or not) and again for
// the body once its content encoding (gzip, deflate) is undone.

#include <boost/beast/core/error.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <cstddef>
#include <string>

#include "Api.h"
#include "TrustedProxies.h"

namespace server {

using RawRequest = boost::beast::http::request<boost::beast::http::string_body>;
using RequestParser = boost::beast::http::request_parser<boost::beast::http::string_body>;

/// The most bytes of request line and header fields together.
constexpr size_t kMaxHeaderBytes = 16 * 1024;

/// Sets the header and body limits on a fresh parser.
void LimitParser(RequestParser& parser);

/// The status a parse failure is answered with: 413 body too large, 431 header too large, 400
/// anything else that does not parse.
int RefusalFor(const boost::beast::error_code& error);

/// Fills `out` from a parsed request received from `peer`: method, path without the query, the
/// client address (the right-most X-Forwarded-For entry when `peer` is a trusted proxy and that
/// entry is an IP address, else `peer`), the body with its content encoding undone (taken out of
/// `raw`), and headers read from `raw` (which must outlive `out`). Returns 0, or the status to
/// refuse it with: 413 when the decoded body is too large, 400 when it does not decode, 415 for a
/// content encoding other than gzip, deflate and identity.
int DecodeRequest(RawRequest& raw, const std::string& peer, const TrustedProxies& proxies,
                  ApiRequest& out);
/// As above, for a peer already known to be a trusted proxy (`peerTrusted`) or not: a connection
/// asks once for all its requests.
int DecodeRequest(RawRequest& raw, const std::string& peer, bool peerTrusted, ApiRequest& out);

}  // namespace server
