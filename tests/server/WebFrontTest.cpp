// The browser build's files served from the web root, and the cross-origin answers.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

#include "server/http/WebFront.h"
#include "support/NamedCase.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using testing_support::PrintTo;

// Makes the missing parent folders first, so a caller can name a file several levels down. Binary
// mode keeps the bytes as given, and the temporary stream closes at the end of the statement, so
// the text is written out before the function returns.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A web root holding the page, its module and a folder, beside a file outside the root and a
// link from inside it to that file.
struct Site {
  // Declared before root: members are initialised in the order they are declared, and root is
  // built from this folder's path.
  testing_support::TempDir dir;
  fs::path root = dir.path() / "web";
  Site() {
    Write(root / "index.html", "page");
    // The length is given because the text begins with a NUL byte; built from the pointer alone,
    // the string would be empty.
    Write(root / "corvex.wasm", std::string("\0asm", 4));
    Write(root / "docs" / "index.html", "docs page");
    Write(root / ".hidden", "hidden");
    Write(dir.path() / "secret.txt", "secret");
    // The folder's name begins with the root's own name, so a check that only compared path text
    // would take "webx/x.txt" for something under "web".
    Write(dir.path() / "webx" / "x.txt", "neighbour");
    // As text this path lies inside the root; only following the link shows that it leaves it.
    fs::create_symlink(dir.path() / "secret.txt", root / "link.txt");
  }
};

struct PathCase {
  const char* name;
  std::string path;
  std::optional<std::string> body;  // nothing: not served
};

class ServedPath : public ::testing::TestWithParam<PathCase> {};

// A refused path still gets an answer, a 404, rather than no reply. Each case builds its own site,
// so none depends on another.
TEST_P(ServedPath, StaysInsideTheRoot) {
  const PathCase& c = GetParam();
  Site site;
  server::WebFront front(site.root.string(), {});
  server::ApiRequest request;
  request.method = "GET";
  request.path = c.path;
  // A request without headers: each name asked for gives an empty view.
  request.header = [](const char*) { return std::string_view(); };
  std::optional<server::ApiReply> reply = front.Answer(request);
  ASSERT_TRUE(reply.has_value());
  if (c.body) {
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, *c.body);
  } else {
    EXPECT_EQ(reply->status, 404);
    // The word is both the outside file's content and part of its name, so a 404 that repeated
    // either one would fail here.
    EXPECT_EQ(reply->body.find("secret"), std::string::npos);
  }
}

// The escapes are given as a browser would send them: "%69" is "i", so "/%69ndex.html" is the
// page, while "/docs%2f..%2f..%2fsecret.txt" decodes to "/docs/../../secret.txt" and climbs out of
// the root. "%zz" and "%4" are not whole escapes and are refused. The last argument turns each
// case's name into the test's name, so names must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ServedPath,
    ::testing::Values(PathCase{"Root", "/", "page"}, PathCase{"Page", "/index.html", "page"},
                      PathCase{"Module", "/corvex.wasm", std::string("\0asm", 4)},
                      PathCase{"Folder", "/docs/", "docs page"},
                      PathCase{"FolderWithoutSlash", "/docs", "docs page"},
                      PathCase{"EncodedName", "/%69ndex.html", "page"},
                      PathCase{"Missing", "/nothing.js", std::nullopt},
                      PathCase{"DotDot", "/../secret.txt", std::nullopt},
                      PathCase{"DotDotInside", "/docs/../../secret.txt", std::nullopt},
                      PathCase{"EncodedDotDot", "/%2e%2e/secret.txt", std::nullopt},
                      PathCase{"EncodedSlash", "/docs%2f..%2f..%2fsecret.txt", std::nullopt},
                      PathCase{"Backslash", "/..%5csecret.txt", std::nullopt},
                      PathCase{"NulByte", "/index.html%00.png", std::nullopt},
                      PathCase{"BadEscape", "/index.html%zz", std::nullopt},
                      PathCase{"CutEscape", "/index.html%4", std::nullopt},
                      PathCase{"DoubleSlash", "//secret.txt", std::nullopt},
                      PathCase{"Hidden", "/.hidden", std::nullopt},
                      PathCase{"LinkOutOfRoot", "/link.txt", std::nullopt},
                      PathCase{"NeighbourFolder", "/../webx/x.txt", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

server::ApiRequest RequestFrom(const std::string& method, const std::string& path,
                               const std::map<std::string, std::string>& headers) {
  server::ApiRequest request;
  request.method = method;
  request.path = path;
  // The map is captured by copy because callers pass temporary maps and the views returned point
  // into it. Names are matched exactly, including case.
  request.header = [headers](const char* name) {
    auto it = headers.find(name);
    return it == headers.end() ? std::string_view() : std::string_view(it->second);
  };
  return request;
}

// Gives the first header with exactly this name. An absent header and an empty one both come back
// as "", which the tests below use to mean absent.
std::string HeaderOf(const server::ApiReply& reply, const std::string& name) {
  for (const auto& [n, v] : reply.headers)
    if (n == name) return v;
  return "";
}

// A listed origin gets a 204 that repeats the origin and the headers it asked for; an unlisted one
// gets a 403 without the allow header, which makes the browser block the call.
TEST(WebFront, AnswersPreflightOnlyForListedOrigins) {
  server::WebFront front("", {"https://play.example.com"});
  const std::map<std::string, std::string> listed = {
      {"Origin", "https://play.example.com"},
      {"Access-Control-Request-Method", "POST"},
      {"Access-Control-Request-Headers", "content-type, authorization"}};
  std::optional<server::ApiReply> ok = front.Answer(RequestFrom("OPTIONS", "/v1/accounts", listed));
  ASSERT_TRUE(ok.has_value());
  EXPECT_EQ(ok->status, 204);
  EXPECT_EQ(HeaderOf(*ok, "Access-Control-Allow-Origin"), "https://play.example.com");
  EXPECT_EQ(HeaderOf(*ok, "Access-Control-Allow-Headers"), "content-type, authorization");
  EXPECT_NE(HeaderOf(*ok, "Access-Control-Allow-Methods").find("POST"), std::string::npos);

  // Each is a near miss for a loose comparison: another host under the same domain, the listed
  // origin as a mere prefix, the right host with the wrong scheme, and the "null" that browsers
  // send for an origin they will not name.
  for (const char* origin : {"https://evil.example.com", "https://play.example.com.evil.net",
                             "http://play.example.com", "null"}) {
    std::optional<server::ApiReply> refused =
        front.Answer(RequestFrom("OPTIONS", "/v1/accounts", {{"Origin", origin}}));
    ASSERT_TRUE(refused.has_value()) << origin;
    EXPECT_EQ(refused->status, 403) << origin;
    EXPECT_EQ(HeaderOf(*refused, "Access-Control-Allow-Origin"), "") << origin;
  }
}

// Decorate adds to a reply that already exists, in place, whereas Answer makes one. For an
// unlisted origin it must add no header at all.
TEST(WebFront, MarksApiAnswersOnlyForListedOrigins) {
  server::WebFront front("", {"https://play.example.com"});
  server::ApiReply listed{200, "{}"};
  front.Decorate(RequestFrom("GET", "/v1/health", {{"Origin", "https://play.example.com"}}),
                 listed);
  EXPECT_EQ(HeaderOf(listed, "Access-Control-Allow-Origin"), "https://play.example.com");
  server::ApiReply other{200, "{}"};
  front.Decorate(RequestFrom("GET", "/v1/health", {{"Origin", "https://evil.example.com"}}), other);
  EXPECT_TRUE(other.headers.empty());
}

// An empty optional means the front leaves the request to others. API paths and a POST are left
// even when a root is set, and with an empty root so are "/" and "/index.html", which are served
// otherwise.
TEST(WebFront, LeavesTheApiAndAnUnsetRootAlone) {
  Site site;
  server::WebFront serving(site.root.string(), {});
  EXPECT_FALSE(serving.Answer(RequestFrom("GET", "/v1/health", {})).has_value());
  EXPECT_FALSE(serving.Answer(RequestFrom("GET", "/metrics", {})).has_value());
  EXPECT_FALSE(serving.Answer(RequestFrom("POST", "/index.html", {})).has_value());
  server::WebFront off("", {});
  EXPECT_FALSE(off.Answer(RequestFrom("GET", "/", {})).has_value());
  EXPECT_FALSE(off.Answer(RequestFrom("GET", "/index.html", {})).has_value());
}

// The type comes from the name alone; none of these files exists. Browsers compile a module while
// it streams in only if it is sent as application/wasm.
TEST(WebFront, NamesTheTypesABrowserChecks) {
  EXPECT_EQ(server::WebFront::ContentType("a/corvex.wasm"), "application/wasm");
  EXPECT_EQ(server::WebFront::ContentType("index.html"), "text/html; charset=utf-8");
  EXPECT_EQ(server::WebFront::ContentType("corvex.js"), "text/javascript; charset=utf-8");
  EXPECT_EQ(server::WebFront::ContentType("corvex.data"), "application/octet-stream");
}

}  // namespace
