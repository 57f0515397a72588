// The server's settings as an operator sets them: the settings file, then the environment, then
// the command line.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "server/ServerSettings.h"
#include "support/TempDir.h"

namespace {

// Sets one environment variable for the life of the object.
class ScopedEnv {
 public:
  ScopedEnv(std::string name, const std::string& value) : name_(std::move(name)) {
    // The last argument makes setenv replace a value that is already there.
    setenv(name_.c_str(), value.c_str(), 1);
  }
  // The variable is removed, not put back to an earlier value, so a value from the test's
  // surroundings does not survive this object.
  ~ScopedEnv() { unsetenv(name_.c_str()); }
  // A copy would unset the variable in its own destructor while the first object still counts on
  // it.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  std::string name_;
};

// Runs the same argument handling for each test. The second list is required by the call and
// dropped here, as the tests look at the settings alone.
server::ServerSettings FromArgs(std::vector<std::string> args) {
  std::vector<std::string> rest;
  return server::SettingsFromArgs(args, rest);
}

TEST(ServerSettings, EverySettingOfTheFileCanBeSetFromTheEnvironment) {
  testing_support::TempDir dir;
  const std::string file = dir.File("corvex.toml");
  // The file sets two of the variables tested below, to other values (port 9001 against 9002, 60
  // against 120), so those cases prove that the environment wins. The remaining cases show a
  // setting the file does not mention.
  std::ofstream(file) << "server_shop_orders_url = \"http://127.0.0.1:9001/wp-json/wc/v3\"\n"
                         "server_login_window_seconds = 60\n";
  struct Case {
    const char* variable;
    const char* value;
    // Turns the setting into text, so one table can hold strings, numbers and lists. The proxy
    // list is compared by its length: two addresses separated by a comma and a space must give
    // "2".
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
    // Lives for one round, so no variable is left set for the next case or for the check of the
    // file's own values after the loop.
    ScopedEnv env(c.variable, c.value);
    EXPECT_EQ(c.read(FromArgs({"--config", file})), c.expected);
  }
  // Without the environment the file's values stand.
  server::ServerSettings fromFile = FromArgs({"--config", file});
  EXPECT_EQ(fromFile.shop.ordersUrl, "http://127.0.0.1:9001/wp-json/wc/v3");
  EXPECT_EQ(fromFile.loginWindowSeconds, 60);
  // The command line wins over the environment.
  ScopedEnv env("CORVEX_SERVER_LISTEN", "127.0.0.1:9100");
  // No settings file is given here. The environment says port 9100 and the argument 9200, so the
  // result shows which of them was applied last.
  server::ServerSettings s = FromArgs({"--listen", "127.0.0.1:9200"});
  EXPECT_EQ(s.port, 9200);
}

// Each part of the server gets its settings as a struct of its own: every value of the file
// must reach the field that part reads, none swapped with a neighbour of the same type.
TEST(ServerSettings, EachPartGetsTheFileValuesItUses) {
  testing_support::TempDir dir;
  const std::string file = dir.File("corvex.toml");
  // The numbers run from 101 to 112 without a repeat, so a value that lands in the wrong field
  // cannot equal the expected one.
  std::ofstream(file) << "app_id = \"ABCD\"\n"
                         "access_key = \"key00000000000000000000000000001\"\n"
                         "access_secret = \"secret0000000001\"\n"
                         "server_metrics_token = \"metrics-token\"\n"
                         "server_otp_ttl_seconds = 101\n"
                         "server_otp_window_seconds = 102\n"
                         "server_otp_requests_per_window = 103\n"
                         "server_otp_attempts_per_window = 104\n"
                         "server_otp_failures_per_address = 105\n"
                         "server_session_lifetime_seconds = 106\n"
                         "server_login_window_seconds = 107\n"
                         "server_login_failures_per_account = 108\n"
                         "server_login_failures_per_address = 109\n"
                         "server_match_ticket_seconds = 110\n"
                         "server_fixed_seed = 111\n"
                         "server_rewards_per_day = 112\n";
  const server::ServerSettings s = FromArgs({"--config", file});
  // Each struct is built from the same loaded settings, so a mismatch below lies either in reading
  // the file or in the copying done by these calls.
  const server::AccountSettings accounts = s.ForAccounts();
  const server::MatchSettings matches = s.ForMatches();
  const server::ApiSettings api = s.ForApi();
  // Pairs each field with the number its key has in the file. A new numeric setting needs a line
  // in both places, with a number not used yet.
  const std::pair<int64_t, int64_t> numbers[] = {
      {accounts.otpTtlSeconds, 101},
      {accounts.otpWindowSeconds, 102},
      {accounts.otpRequestsPerWindow, 103},
      {accounts.otpAttemptsPerWindow, 104},
      {accounts.otpFailuresPerAddress, 105},
      {accounts.sessionLifetimeSeconds, 106},
      {accounts.loginWindowSeconds, 107},
      {accounts.loginFailuresPerAccount, 108},
      {accounts.loginFailuresPerAddress, 109},
      {matches.ticketSeconds, 110},
      {matches.fixedSeed, 111},
      {s.ForBank().rewardsPerDay, 112},
  };
  // A failure prints both numbers, and as each is unique, the expected one tells which setting
  // went wrong and the other which value took its place.
  for (const auto& [got, expected] : numbers) EXPECT_EQ(got, expected);
  EXPECT_EQ(api.appId, "ABCD");
  EXPECT_EQ(api.accessKey, "key00000000000000000000000000001");
  EXPECT_EQ(api.accessSecret, "secret0000000001");
  EXPECT_EQ(api.metricsToken, "metrics-token");
}

// The refusal must be an exception whose message holds the variable's name, so that an operator
// can tell which of many settings to correct.
TEST(ServerSettings, AWronglyTypedEnvironmentValueIsRefusedByName) {
  ScopedEnv env("CORVEX_SERVER_THREADS", "many");
  try {
    FromArgs({});
    // Reached when nothing was thrown; without it, a wrong value that was silently accepted would
    // let the test pass.
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("CORVEX_SERVER_THREADS"), std::string::npos) << e.what();
  }
}

}  // namespace
