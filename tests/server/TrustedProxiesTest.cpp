// Which address a request is counted under, and how the trusted proxies are set.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "server/ServerSettings.h"
#include "server/http/RequestDecoding.h"
#include "server/http/TrustedProxies.h"
#include "support/NamedCase.h"
#include "support/TempDir.h"

namespace {

using testing_support::PrintTo;

struct AddressCase {
  // gtest makes this the end of the test's name, so within a suite it must be unique and hold only
  // letters, digits and underscores.
  const char* name;
  std::vector<std::string> trusted;
  std::string peer;
  // An empty list sends no such field at all, while a list holding one blank string sends the
  // field without a value; both fall back to the peer.
  std::vector<std::string> forwardedFor;  // one X-Forwarded-For field each, in order
  std::string client;
};

class ClientAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ClientAddress, IsThePeerUnlessATrustedProxyNamesAnother) {
  const AddressCase& c = GetParam();
  server::RawRequest raw{boost::beast::http::verb::post, "/v1/accounts/login", 11};
  // insert adds another field of the same name where set would replace the earlier one, so the
  // two-field case really sends both, in order.
  for (const std::string& value : c.forwardedFor) raw.insert("X-Forwarded-For", value);
  server::ApiRequest request;
  // 0 is expected for the garbage headers too: a bad X-Forwarded-For changes which address is used
  // but does not get the request refused.
  ASSERT_EQ(server::DecodeRequest(raw, c.peer, server::TrustedProxies(c.trusted), request), 0);
  EXPECT_EQ(request.clientAddress, c.client);
}

const std::vector<std::string> kLoopback = {"127.0.0.1"};

INSTANTIATE_TEST_SUITE_P(
    Cases, ClientAddress,
    ::testing::Values(
        AddressCase{
            "UntrustedPeerWithHeader", kLoopback, "203.0.113.9", {"198.51.100.7"}, "203.0.113.9"},
        AddressCase{"NoProxiesTrusted", {}, "127.0.0.1", {"198.51.100.7"}, "127.0.0.1"},
        AddressCase{
            "TrustedWithOneAddress", kLoopback, "127.0.0.1", {"198.51.100.7"}, "198.51.100.7"},
        AddressCase{"TrustedWithSeveralAddresses",
                    kLoopback,
                    "127.0.0.1",
                    {"6.6.6.6, 10.0.0.1,198.51.100.7 "},
                    "198.51.100.7"},
        AddressCase{"ClientsOwnFieldBeforeTheProxys",
                    kLoopback,
                    "127.0.0.1",
                    {"6.6.6.6", "198.51.100.7"},
                    "198.51.100.7"},
        AddressCase{"TrustedWithoutHeader", kLoopback, "127.0.0.1", {}, "127.0.0.1"},
        AddressCase{"TrustedWithGarbage", kLoopback, "127.0.0.1", {"not-an-address"}, "127.0.0.1"},
        AddressCase{"TrustedWithGarbageLast",
                    kLoopback,
                    "127.0.0.1",
                    {"198.51.100.7, unknown"},
                    "127.0.0.1"},
        AddressCase{
            "TrustedWithTrailingComma", kLoopback, "127.0.0.1", {"198.51.100.7,"}, "127.0.0.1"},
        AddressCase{"TrustedWithEmptyHeader", kLoopback, "127.0.0.1", {""}, "127.0.0.1"},
        AddressCase{"TrustedWithAPort", kLoopback, "127.0.0.1", {"198.51.100.7:4711"}, "127.0.0.1"},
        AddressCase{"TrustedWithAnOutOfRangeAddress",
                    kLoopback,
                    "127.0.0.1",
                    {"198.51.100.256"},
                    "127.0.0.1"},
        AddressCase{"Ipv6ProxyAndClient", {"::1"}, "::1", {"2001:DB8::7"}, "2001:db8::7"},
        AddressCase{
            "Ipv6TrustedIsNotIpv4Loopback", {"::1"}, "127.0.0.1", {"2001:db8::7"}, "127.0.0.1"},
        AddressCase{
            "Ipv4PeerSeenAsIpv6", kLoopback, "::ffff:127.0.0.1", {"198.51.100.7"}, "198.51.100.7"},
        AddressCase{"Ipv4ClientWrittenAsIpv6",
                    kLoopback,
                    "127.0.0.1",
                    {"::ffff:198.51.100.7"},
                    "198.51.100.7"},
        AddressCase{"OneOfSeveralTrusted",
                    {"10.0.0.2", "127.0.0.1"},
                    "10.0.0.2",
                    {"198.51.100.7"},
                    "198.51.100.7"}),
    [](const ::testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

struct SettingCase {
  const char* name;
  std::string line;                // of the settings file
  // nullopt leaves the variable unset, so the file's line decides; a value replaces the file's
  // list instead of adding to it.
  std::optional<std::string> env;  // CORVEX_SERVER_TRUSTED_PROXIES
  std::vector<std::string> trusts;
  std::vector<std::string> distrusts;
  std::string error;  // a part of the refusal; "" when the settings load
};

class TrustedProxiesSetting : public ::testing::TestWithParam<SettingCase> {};

TEST_P(TrustedProxiesSetting, IsAListOfAddressesAndRefusesAnythingElse) {
  const SettingCase& c = GetParam();
  testing_support::TempDir dir;
  const std::string file = dir.File("corvex.toml");
  // The temporary stream closes at the end of this statement, so the line is in the file before
  // the settings are read.
  std::ofstream(file) << c.line << "\n";
  // The environment belongs to the whole process: a value inherited from the shell would override
  // the file's line, hence the explicit unset.
  if (c.env)
    setenv("CORVEX_SERVER_TRUSTED_PROXIES", c.env->c_str(), 1);
  else
    unsetenv("CORVEX_SERVER_TRUSTED_PROXIES");
  std::vector<std::string> rest;
  std::string error;
  server::ServerSettings settings;
  try {
    settings = server::SettingsFromArgs({"--config", file}, rest);
  } catch (const std::runtime_error& e) {
    error = e.what();
  }
  // Reached after a refusal as well, since the exception was caught above, so the value does not
  // leak into later tests.
  unsetenv("CORVEX_SERVER_TRUSTED_PROXIES");
  if (!c.error.empty()) {
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // The refusal must name the setting even when the bad value came from the environment, as in
    // the case with "nowhere".
    EXPECT_NE(error.find("server_trusted_proxies"), std::string::npos) << error;
    return;
  }
  ASSERT_EQ(error, "");
  server::TrustedProxies proxies(settings.trustedProxies);
  for (const std::string& peer : c.trusts) EXPECT_TRUE(proxies.Trusts(peer)) << peer;
  for (const std::string& peer : c.distrusts) EXPECT_FALSE(proxies.Trusts(peer)) << peer;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrustedProxiesSetting,
    ::testing::Values(
        SettingCase{"NoneByDefault", "", std::nullopt, {}, {"127.0.0.1", "::1"}, ""},
        SettingCase{"Array",
                    "server_trusted_proxies = [\"127.0.0.1\", \"::1\"]",
                    std::nullopt,
                    {"127.0.0.1", "::1"},
                    {"127.0.0.2"},
                    ""},
        SettingCase{"CommaSeparated",
                    "server_trusted_proxies = \"127.0.0.1, 10.0.0.2\"",
                    std::nullopt,
                    {"127.0.0.1", "10.0.0.2"},
                    {"10.0.0.1"},
                    ""},
        SettingCase{
            "EmptyString", "server_trusted_proxies = \"\"", std::nullopt, {}, {"127.0.0.1"}, ""},
        SettingCase{"EnvironmentOverTheFile",
                    "server_trusted_proxies = [\"10.0.0.2\"]",
                    "127.0.0.1",
                    {"127.0.0.1"},
                    {"10.0.0.2"},
                    ""},
        SettingCase{"HostNameInArray",
                    "server_trusted_proxies = [\"127.0.0.1\", \"proxy.example\"]",
                    std::nullopt,
                    {},
                    {},
                    "\"proxy.example\" is not an IP address"},
        SettingCase{"BadEntryInString",
                    "server_trusted_proxies = \"127.0.0.1, 10.0.0.300\"",
                    std::nullopt,
                    {},
                    {},
                    "\"10.0.0.300\" is not an IP address"},
        SettingCase{"NetworkIsNotAnAddress",
                    "server_trusted_proxies = [\"10.0.0.0/8\"]",
                    std::nullopt,
                    {},
                    {},
                    "10.0.0.0/8"},
        SettingCase{"BadEntryInEnvironment", "", "127.0.0.1,nowhere", {}, {}, "nowhere"},
        SettingCase{
            "NumberInArray", "server_trusted_proxies = [1]", std::nullopt, {}, {}, "wrong type"},
        SettingCase{"Number", "server_trusted_proxies = 5", std::nullopt, {}, {}, "wrong type"}),
    [](const ::testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

}  // namespace
