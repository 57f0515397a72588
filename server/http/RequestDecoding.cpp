/*
 * Caps what the parser accepts, maps its failures to statuses and turns a parsed message into an
 * ApiRequest. The target is split and the client address settled first, and the body comes last,
 * because it is the one step that can refuse the request. On a refusal the fields set before it
 * stay filled.
 */
#include "RequestDecoding.h"

#include <zlib.h>

#include <boost/beast/http/error.hpp>
#include <boost/beast/http/field.hpp>
#include <string_view>

namespace server {
namespace {

namespace http = boost::beast::http;

enum class Inflated { Ok, TooLarge, Malformed };

// Inflates a gzip or zlib stream, stopping as soon as the output would pass `limit`.
Inflated Inflate(std::string_view in, size_t limit, std::string& out) {
  // Zeroed allocator fields make zlib use its own allocation functions.
  z_stream z{};
  // 15 is the largest window size, so a stream made with any smaller window inflates too.
  if (inflateInit2(&z, 15 + 32) != Z_OK) return Inflated::Malformed;  // 32: gzip or zlib header
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
  z.avail_in = static_cast<uInt>(in.size());
  out.clear();
  char chunk[16 * 1024];
  Inflated result = Inflated::Malformed;
  for (;;) {
    z.next_out = reinterpret_cast<Bytef*>(chunk);
    z.avail_out = sizeof chunk;
    int rc = inflate(&z, Z_NO_FLUSH);
    size_t produced = sizeof chunk - z.avail_out;
    // Tested before the append, so a small body that expands enormously costs at most the limit
    // plus one 16 KB chunk.
    if (out.size() + produced > limit) {
      result = Inflated::TooLarge;
      break;
    }
    out.append(chunk, produced);
    if (rc == Z_STREAM_END) {
      // Bytes left after the end of the stream refuse the body, so a second gzip member appended
      // to the first is not accepted.
      result = z.avail_in == 0 ? Inflated::Ok : Inflated::Malformed;
      break;
    }
    // Used-up input alone does not end the loop, since zlib may still hold output that did not fit
    // the chunk. A truncated or empty body ends here and stays Malformed.
    if (rc != Z_OK || (z.avail_in == 0 && produced == 0)) break;
  }
  inflateEnd(&z);
  return result;
}

// Compares whole values without regard to case: "GZIP" is accepted, while a list such as "gzip,
// deflate" equals neither word and gets 415.
bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

// The address a request stands for. A proxy appends its peer to the last X-Forwarded-For field
// (as a field of its own when the client sent one), so only that field's last entry is its word.
std::string ClientAddress(const RawRequest& raw, const std::string& peer, bool peerTrusted) {
  if (!peerTrusted) return peer;
  auto [it, end] = raw.equal_range("X-Forwarded-For");
  if (it == end) return peer;
  std::string_view last;
  for (; it != end; ++it) last = it->value();
  return TrustedProxies::RightMost(last).value_or(peer);
}

}  // namespace

void LimitParser(RequestParser& parser) {
  parser.header_limit(static_cast<std::uint32_t>(kMaxHeaderBytes));
  parser.body_limit(Api::kMaxBody);
}

int RefusalFor(const boost::beast::error_code& error) {
  if (error == http::error::body_limit || error == http::error::buffer_overflow) return 413;
  if (error == http::error::header_limit) return 431;
  return 400;
}

int DecodeRequest(RawRequest& raw, const std::string& peer, const TrustedProxies& proxies,
                  ApiRequest& out) {
  return DecodeRequest(raw, peer, proxies.Trusts(peer), out);
}

int DecodeRequest(RawRequest& raw, const std::string& peer, bool peerTrusted, ApiRequest& out) {
  out.method = std::string(raw.method_string());
  std::string_view target = raw.target();
  size_t question = target.find('?');
  // Splits at the first "?": "/a?b?c" gives the path "/a" and the query "b?c". With no "?", substr
  // up to npos takes the whole target. Percent escapes are left as they are.
  out.path = std::string(target.substr(0, question));
  out.query =
      question == std::string_view::npos ? std::string() : std::string(target.substr(question + 1));
  out.clientAddress = ClientAddress(raw, peer, peerTrusted);
  // The views returned point into the fields of `raw`, which moving its body out below does not
  // disturb. A missing header reads as an empty one.
  out.header = [&raw](const char* name) {
    auto it = raw.find(name);
    return it == raw.end() ? std::string_view() : it->value();
  };
  std::string_view encoding = raw[http::field::content_encoding];
  if (encoding.empty() || SameWord(encoding, "identity")) {
    // Moved to spare a copy, so a message can be decoded once only.
    out.body = std::move(raw.body());
    return 0;
  }
  if (!SameWord(encoding, "gzip") && !SameWord(encoding, "deflate")) return 415;
  switch (Inflate(raw.body(), Api::kMaxBody, out.body)) {
    case Inflated::Ok:
      return 0;
    case Inflated::TooLarge:
      return 413;
    case Inflated::Malformed:
      break;
  }
  return 400;
}

}  // namespace server
