// The server's settings as an operator sets them: the settings file, then the environment, then
// the command line.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/ServerSettings.h"
#include "support/TempDir.h"

namespace {

// Sets one environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
    setenv(name_.c_str(), value.c_str(), 1);
  }
  ~ScopedEnv() { unsetenv(name_.c_str()); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
};

server::ServerSettings FromArgs(std::vector<std::string> args) {
  std::vector<std::string> rest;
  return server::SettingsFromArgs(args, rest);
}

TEST(ServerSettings, EverySettingOfTheFileCanBeSetFromTheEnvironment) {
  testing_support::TempDir dir;
  const std::string file = dir.File("corvex.toml");
  std::ofstream(file) << "server_shop_orders_url = \"http://127.0.0.1:9001/wp-json/wc/v3\"\n"
                         "server_login_window_seconds = 60\n";
  struct Case {
    const char* variable;
    const char* value;
    std::function<std::string(const server::ServerSettings&)> read;
    const char* expected;
  };
  const Case cases[] = {
      {"CORVEX_SERVER_SHOP_ORDERS_URL", "http://127.0.0.1:9002/wp-json/wc/v3",
       [](const server::ServerSettings& s) { return s.shop.ordersUrl; },
       "http://127.0.0.1:9002/wp-json/wc/v3"},
      {"CORVEX_SERVER_SHOP_USERS_URL", "http://127.0.0.1:9002/wp-json/wp/v2",
       [](const server::ServerSettings& s) { return s.shop.usersUrl; },
       "http://127.0.0.1:9002/wp-json/wp/v2"},
      {"CORVEX_SERVER_LOGIN_WINDOW_SECONDS", "120",
       [](const server::ServerSettings& s) { return std::to_string(s.loginWindowSeconds); }, "120"},
      {"CORVEX_SERVER_LISTEN", "127.0.0.1:9100",
       [](const server::ServerSettings& s) { return s.host + ":" + std::to_string(s.port); },
       "127.0.0.1:9100"},
      {"CORVEX_SERVER_TRUSTED_PROXIES", "10.0.0.1, 10.0.0.2",
       [](const server::ServerSettings& s) { return std::to_string(s.trustedProxies.size()); },
       "2"},
      {"CORVEX_ACCESS_SECRET", "othersecret01234",
       [](const server::ServerSettings& s) { return s.accessSecret; }, "othersecret01234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable);
    ScopedEnv env(c.variable, c.value);
    EXPECT_EQ(c.read(FromArgs({"--config", file})), c.expected);
  }
  // Without the environment the file's values stand.
  server::ServerSettings fromFile = FromArgs({"--config", file});
  EXPECT_EQ(fromFile.shop.ordersUrl, "http://127.0.0.1:9001/wp-json/wc/v3");
  EXPECT_EQ(fromFile.loginWindowSeconds, 60);
  // The command line wins over the environment.
  ScopedEnv env("CORVEX_SERVER_LISTEN", "127.0.0.1:9100");
  server::ServerSettings s = FromArgs({"--listen", "127.0.0.1:9200"});
  EXPECT_EQ(s.port, 9200);
}

TEST(ServerSettings, AWronglyTypedEnvironmentValueIsRefusedByName) {
  ScopedEnv env("CORVEX_SERVER_THREADS", "many");
  try {
    FromArgs({});
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("CORVEX_SERVER_THREADS"), std::string::npos) << e.what();
  }
}

}  // namespace
