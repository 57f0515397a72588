// The app's command line and settings file as a user gets them wrong: each bad value stops the
// app before it starts, with exit 2 and a message naming what is wrong.

#include <gtest/gtest.h>

#include <fstream>

#include "support/AppProcess.h"
#include "support/TempDir.h"

using testing_support::RunApp;

TEST(AppOptions, NumbersThatDoNotParseFullyExitTwoNamingTheOption) {
  struct Case {
    std::vector<std::string> args;
    const char* named;
  };
  const std::vector<Case> cases = {
      {{"--headless", "--seconds", "abc"}, "--seconds"},
      {{"--headless", "--seconds", "0"}, "--seconds"},
      {{"--headless", "--seconds", "1s"}, "--seconds"},
      {{"--headless", "--seconds", "-3"}, "--seconds"},
      {{"--headless", "--seconds", "inf"}, "--seconds"},
      {{"--headless", "--seconds", "nan"}, "--seconds"},
      {{"--headless", "--seconds", ""}, "--seconds"},
      {{"--headless", "--seconds"}, "--seconds"},
      {{"--headless", "--seed", "x"}, "--seed"},
      {{"--headless", "--seed", "-1"}, "--seed"},
      {{"--headless", "--seed", "99999999999"}, "--seed"},
      {{"--headless", "--seed", "1.5"}, "--seed"},
      {{"--screenshot", "x.png", "--frames", "0"}, "--frames"},
      {{"--screenshot", "x.png", "--frames", "2x"}, "--frames"},
      {{"--screenshot", "x.png", "--frames", "1e3"}, "--frames"},
  };
  testing_support::TempDir data;
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--data", data.path().string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::string shown;
    for (const std::string& a : c.args) shown += "'" + a + "' ";
    SCOPED_TRACE(shown);
    auto run = RunApp(args, 30);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << run.output;
  }
}

TEST(AppOptions, ASettingsFileThatIsWrongStopsTheStartNamingFileLineAndSetting) {
  testing_support::TempDir data;
  std::ofstream(data.File("corvex.toml")) << "# mine\nembedded_server = \"no\"\n";
  auto run = RunApp({"--data", data.path().string(), "--headless", "--seconds", "1"}, 30);
  EXPECT_EQ(run.exitCode, 2) << run.output;
  EXPECT_NE(run.output.find(data.File("corvex.toml") + ":2: setting embedded_server"),
            std::string::npos)
      << run.output;

  // embedded_server = false is honoured: no local server is started for an address where
  // nothing answers (port 9 on loopback).
  std::ofstream(data.File("corvex.toml"))
      << "embedded_server = false\nservice_url = \"http://127.0.0.1:9\"\n";
  run = RunApp({"--data", data.path().string(), "--headless", "--seconds", "0.5"}, 30);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(run.output.find("Started a local corvex-server"), std::string::npos) << run.output;
}
