// The limiter of client-caused log lines: a key's line once per window, a cap on all keys, and
// counts of what was held back.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "server/base/LogLimit.h"

namespace {

std::string Contents(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
  return text;
}

long LinesOf(const std::string& text) {
  long n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

TEST(LogLimit, HoldsBackRepeatsAndFloodsOfKeysAndCountsThem) {
  struct Case {
    const char* name;
    int keys, linesPerKey;
    long written;  // lines while the window lasts
    const char* summary;
  };
  const Case cases[] = {
      {"one key, many lines", 1, 1000, 1, "(and 999 more like it in the last 3600 s)"},
      {"many keys, one line each, past the cap", 500, 1, 10, "490 more log lines held back"},
  };
  for (const Case& c : cases) {
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    {
      server::LogLimit limit(3600, 10, out);
      for (int k = 0; k < c.keys; ++k)
        for (int i = 0; i < c.linesPerKey; ++i)
          limit.Write("key " + std::to_string(k), "refused for " + std::to_string(k));
      EXPECT_EQ(LinesOf(Contents(out)), c.written) << c.name;
    }
    const std::string text = Contents(out);
    EXPECT_NE(text.find(c.summary), std::string::npos) << c.name << ":\n" << text;
    EXPECT_LE(LinesOf(text), c.written + 11) << c.name;
    std::fclose(out);
  }
}

}  // namespace
