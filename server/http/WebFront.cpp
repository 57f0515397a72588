/*
 * Serves static files from one folder and handles the cross-origin side of browser requests.
 * Answer replies to preflights and file requests and returns nothing for the others, with Takes
 * deciding which is which; Decorate adds the cross-origin headers to a reply that already exists.
 * The root and the origins are set at construction and only read afterwards, and a file is read
 * from disk anew for each request.
 */
#include "WebFront.h"

#include <fstream>
#include <iterator>
#include <map>
#include <system_error>

namespace server {

namespace fs = std::filesystem;

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Percent-decodes one path segment; nothing for a bad escape or a byte that would change how the
// path splits (slash, backslash, NUL).
std::optional<std::string> DecodeSegment(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    if (c == '%') {
      // Both digits must lie inside the segment: "%41" decodes to "A" (4 * 16 + 1 = 65), while
      // "%4" at the end is refused.
      if (i + 2 >= s.size()) return std::nullopt;
      int hi = HexDigit(s[i + 1]), lo = HexDigit(s[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      c = static_cast<char>(hi * 16 + lo);
      i += 2;
    }
    // Tested after decoding, so "%2F" is refused like a plain slash. Decoding happens once:
    // "%252F" yields the literal text "%2F".
    if (c == '/' || c == '\\' || c == '\0') return std::nullopt;
    out += c;
  }
  return out;
}

// Compares component by component, since a plain string prefix would place "/srv/website" inside
// "/srv/web".
bool Within(const fs::path& root, const fs::path& p) {
  auto r = root.begin(), q = p.begin();
  for (; r != root.end(); ++r, ++q)
    if (q == p.end() || *r != *q) return false;
  return true;
}

}  // namespace

WebFront::WebFront(std::string root, std::vector<std::string> origins)
    : origins_(std::move(origins)) {
  if (root.empty()) return;
  std::error_code ec;
  // Resolve compares this root with canonical file paths, so links in it have to be resolved here
  // too.
  root_ = fs::canonical(root, ec);
  if (ec) root_ = fs::absolute(root);  // answers 404 until the folder exists
}

std::optional<fs::path> WebFront::Resolve(const fs::path& root, const std::string& requestPath) {
  if (root.empty() || requestPath.empty() || requestPath[0] != '/') return std::nullopt;
  fs::path p = root;
  size_t start = 1;
  // "/a/b" gives the segments "a" and "b"; "/" gives one empty segment at the end and so names the
  // root itself; "/a//b" is refused.
  while (start <= requestPath.size()) {
    size_t end = requestPath.find('/', start);
    if (end == std::string::npos) end = requestPath.size();
    std::string_view raw(requestPath.data() + start, end - start);
    start = end + 1;
    if (raw.empty()) {
      if (end == requestPath.size()) break;  // a trailing slash names the folder
      return std::nullopt;
    }
    std::optional<std::string> segment = DecodeSegment(raw);
    // Checked on the decoded text, so "..", "%2e%2e" and hidden files are all refused.
    if (!segment || segment->empty() || (*segment)[0] == '.') return std::nullopt;
    p /= *segment;
  }
  std::error_code ec;
  if (fs::is_directory(p, ec)) p /= "index.html";
  // Resolves symbolic links before the Within check, so a link that leads out of the root is
  // refused. A missing file sets `ec`.
  fs::path real = fs::canonical(p, ec);
  if (ec || !fs::is_regular_file(real, ec) || !Within(root, real)) return std::nullopt;
  return real;
}

std::string WebFront::ContentType(const fs::path& file) {
  static const std::map<std::string, std::string> kTypes = {
      {".html", "text/html; charset=utf-8"},
      {".js", "text/javascript; charset=utf-8"},
      {".mjs", "text/javascript; charset=utf-8"},
      {".wasm", "application/wasm"},
      {".css", "text/css; charset=utf-8"},
      {".json", "application/json"},
      {".png", "image/png"},
      {".svg", "image/svg+xml"},
      {".ico", "image/x-icon"},
      {".txt", "text/plain; charset=utf-8"},
  };
  // The lookup is case-sensitive: ".PNG" is sent as application/octet-stream.
  auto it = kTypes.find(file.extension().string());
  return it == kTypes.end() ? "application/octet-stream" : it->second;
}

// An exact text comparison, so a configured origin has to be written just as browsers send it:
// scheme, host and any non-default port, with no trailing slash.
bool WebFront::Listed(std::string_view origin) const {
  if (origin.empty()) return false;
  for (const std::string& o : origins_)
    if (o == origin) return true;
  return false;
}

// Preflights are taken on any path, even with no root configured. For GET, the prefix test needs
// the slash after "v1", so "/v1" itself is looked up as a file.
bool WebFront::Takes(const ApiRequest& request) const {
  if (request.method == "OPTIONS") return !request.header("Origin").empty();
  if (root_.empty() || request.method != "GET") return false;
  return request.path.rfind("/v1/", 0) != 0 && request.path != "/metrics";
}

std::optional<ApiReply> WebFront::Answer(const ApiRequest& request) const {
  if (!Takes(request)) return std::nullopt;
  ApiReply reply;
  if (request.method == "OPTIONS") {
    const std::string origin(request.header("Origin"));
    if (!Listed(origin)) {
      reply.status = 403;
      reply.body = R"({"error":"origin not allowed"})";
      return reply;
    }
    reply.status = 204;
    reply.headers = {
        {"Access-Control-Allow-Origin", origin},
        {"Access-Control-Allow-Methods", "GET, POST, PUT, PATCH, DELETE"},
        {"Access-Control-Max-Age", "600"},
        {"Vary", "Origin"},
    };
    // Returns the requested header names as they came, so a listed origin may send any header it
    // asks for.
    if (std::string_view asked = request.header("Access-Control-Request-Headers"); !asked.empty())
      reply.headers.emplace_back("Access-Control-Allow-Headers", std::string(asked));
    return reply;
  }
  std::optional<fs::path> file = Resolve(root_, request.path);
  std::ifstream in;
  if (file) in.open(*file, std::ios::binary);
  // A file that resolves but cannot be opened gets the same 404 as a missing one.
  if (!file || !in.is_open()) {
    reply.status = 404;
    reply.body = R"({"error":"not found"})";
    return reply;
  }
  reply.status = 200;
  reply.body.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  reply.contentType = ContentType(*file);
  // A browser may store the file but has to check with the server before reusing it.
  reply.headers = {{"Cache-Control", "no-cache"}};
  return reply;
}

// Appends without looking at the headers already there, so a second call on the same reply would
// send each of these twice. For an unlisted origin the reply goes out unchanged, and the browser
// keeps it from the calling script.
void WebFront::Decorate(const ApiRequest& request, ApiReply& reply) const {
  const std::string origin(request.header("Origin"));
  if (!Listed(origin)) return;
  reply.headers.emplace_back("Access-Control-Allow-Origin", origin);
  // Without this, scripts from another origin could not read these two headers.
  reply.headers.emplace_back("Access-Control-Expose-Headers", "X-Request-Id, Retry-After");
  reply.headers.emplace_back("Vary", "Origin");
}

}  // namespace server
