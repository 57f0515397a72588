#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "engine/Log.h"
#include "platform/Settings.h"
#include "support/TempDir.h"

using platform::Settings;

TEST(Settings, FileOverridesDefaultsAndEnvironmentOverridesFile) {
  testing_support::TempDir dir;
  std::ofstream(dir.File("corvex.toml")) << "service_url = \"http://127.0.0.1:9999\"\n"
                                            "app_id = \"ABCD\"\nextra_number = 12\n";
  setenv("CORVEX_APP_ID", "WXYZ", 1);
  Settings s = Settings::Load(dir.path().string());
  unsetenv("CORVEX_APP_ID");
  EXPECT_EQ(s.Get("service_url"), "http://127.0.0.1:9999");
  EXPECT_EQ(s.Get("app_id"), "WXYZ");
  EXPECT_EQ(s.GetInt("extra_number", 0), 12);
  EXPECT_EQ(s.Get("access_secret"), Settings().Get("access_secret"));
  EXPECT_EQ(s.GetInt("app_id", -1), -1);
}

TEST(Settings, BrokenFileIsLoggedAndIgnored) {
  testing_support::TempDir dir;
  std::ofstream(dir.File("corvex.toml")) << "service_url = \n";
  engine::LogCapture logs;
  Settings s = Settings::Load(dir.path().string());
  EXPECT_EQ(s.Get("service_url"), Settings().Get("service_url"));
  EXPECT_TRUE(logs.ContainsSubstring("ignored"));
}
