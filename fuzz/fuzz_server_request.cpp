// libFuzzer harness: received bytes through the server's request decoding (the HTTP parser with
// the API's header and body limits, then the content decoding) as a connection feeds them.

#include <boost/asio/buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <cstddef>
#include <cstdint>

#include "server/http/RequestDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  namespace http = boost::beast::http;
  server::RequestParser parser;
  server::LimitParser(parser);
  parser.eager(true);
  boost::beast::error_code ec;
  size_t used = 0;
  while (!parser.is_done() && used < size) {
    size_t n = parser.put(boost::asio::buffer(data + used, size - used), ec);
    if (ec == http::error::need_more) break;
    if (ec) {
      int status = server::RefusalFor(ec);
      if (status != 400 && status != 413 && status != 431) __builtin_trap();
      return 0;
    }
    if (n == 0) break;
    used += n;
  }
  if (!parser.is_done()) {
    // The peer closing: what a read does at the end of the stream.
    if (!parser.got_some()) return 0;
    parser.put_eof(ec);
    if (!parser.is_done()) return 0;
  }
  server::RawRequest raw = parser.release();
  // From a trusted proxy, so that X-Forwarded-For is read as well.
  static const server::TrustedProxies proxies({"127.0.0.1"});
  server::ApiRequest request;
  int refused = server::DecodeRequest(raw, "127.0.0.1", proxies, request);
  if (refused == 0 && request.body.size() > server::Api::kMaxBody) __builtin_trap();
  if (refused == 0) (void)request.header("Authorization");
  return 0;
}
