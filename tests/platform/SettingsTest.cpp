/*
 * Checks how Settings::Load combines its sources and what it refuses. Built-in defaults are
 * overridden by corvex.toml in the given folder, and that file by CORVEX_ environment variables.
 * The tests write their files into temporary folders, so they do not affect each other there.
 * Environment variables belong to the whole process, so each one must be unset again before a
 * later load reads it by accident. Bad input must throw SettingsError, and the tests match parts
 * of its message.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/Settings.h"
#include "support/TempDir.h"

using platform::Settings;
using platform::SettingsError;

TEST(Settings, FileOverridesDefaultsAndEnvironmentOverridesFile) {
  testing_support::TempDir dir;
  std::ofstream(dir.File("corvex.toml")) << "service_url = \"http://127.0.0.1:9999\"\n"
                                            "app_id = \"ABCD\"\nextra_number = 12\n"
                                            "embedded_server = false\nmax_answer_bytes = 1024\n";
  // app_id is now set in both the file and the environment, so the result shows which one wins.
  // The last argument makes setenv replace a value that already exists.
  setenv("CORVEX_APP_ID", "WXYZ", 1);
  Settings s = Settings::Load(dir.path().string());
  // Can be unset before the checks because the value was taken over during Load; s still answers
  // "WXYZ".
  unsetenv("CORVEX_APP_ID");
  EXPECT_EQ(s.Get("service_url"), "http://127.0.0.1:9999");
  EXPECT_EQ(s.Get("app_id"), "WXYZ");
  EXPECT_EQ(s.GetInt("extra_number", 0), 12);
  // The file does not set this one, so it must equal the default, which is read from a plain
  // Settings rather than repeated here.
  EXPECT_EQ(s.Get("access_secret"), Settings().Get("access_secret"));
  // "WXYZ" is not a number, so GetInt returns the caller's fallback instead of throwing.
  EXPECT_EQ(s.GetInt("app_id", -1), -1);
  EXPECT_FALSE(s.GetBool("embedded_server"));
  // The default is true, which proves that the false above came from the file.
  EXPECT_TRUE(Settings().GetBool("embedded_server"));
  EXPECT_EQ(s.GetInt("max_answer_bytes", 0), 1024);
}

// Every file that does not parse, and every known setting of the wrong type, stops the load
// with a message naming the file, the line and (for a value) the setting.
TEST(Settings, BadFilesAndWrongTypesAreRefusedNamingFileLineAndSetting) {
  struct Case {
    const char* name;
    const char* toml;
    const char* message;  // a part of the error's text
  };
  const std::vector<Case> cases = {
      {"no value", "app_id = \"ABCD\"\nservice_url = \n", "corvex.toml:2:"},
      {"unclosed text", "service_url = \"http://x\n", "corvex.toml:1:"},
      {"key twice", "app_id = \"A\"\napp_id = \"B\"\n", "corvex.toml:2:"},
      {"boolean as text", "embedded_server = \"false\"\n",
       "corvex.toml:1: setting embedded_server must be true or false"},
      {"boolean as number", "\n\nembedded_server = 0\n",
       "corvex.toml:3: setting embedded_server must be true or false"},
      {"huge float for a text", "service_url = 1e300\n",
       "corvex.toml:1: setting service_url must be a text"},
      {"number for a text", "app_id = 1234\n", "setting app_id must be a text"},
      {"table for a text", "[access_key]\nx = 1\n", "setting access_key must be a text"},
      {"array for a text", "ui_font = [\"a\"]\n", "setting ui_font must be a text"},
      {"text for a number", "max_answer_bytes = \"4M\"\n",
       "setting max_answer_bytes must be a whole number"},
      {"float for a number", "max_answer_bytes = 4.5\n", "setting max_answer_bytes"},
      {"zero for a number", "max_answer_bytes = 0\n", "setting max_answer_bytes"},
      {"number beyond 32 bits", "max_answer_bytes = 9999999999\n", "setting max_answer_bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    std::ofstream(dir.File("corvex.toml")) << c.toml;
    try {
      Settings::Load(dir.path().string());
      // Reached only if Load accepted the bad file. The failure is not fatal, so the remaining
      // cases still run.
      ADD_FAILURE() << "loaded";
    } catch (const SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
      // The message must hold the full path of the file, not just its name.
      EXPECT_NE(std::string(e.what()).find(dir.File("corvex.toml")), std::string::npos) << e.what();
    }
  }
}

TEST(Settings, EnvironmentValuesOfTheWrongTypeAreRefusedNamingTheVariable) {
  struct Case {
    const char* variable;
    const char* value;
  };
  // Booleans are not taken from "0" or "no", and a number may have neither a unit nor a minus
  // sign.
  const std::vector<Case> cases = {{"CORVEX_EMBEDDED_SERVER", "0"},
                                   {"CORVEX_EMBEDDED_SERVER", "no"},
                                   {"CORVEX_MAX_ANSWER_BYTES", "4MiB"},
                                   {"CORVEX_MAX_ANSWER_BYTES", "-1"}};
  // The folder stays empty: a missing corvex.toml is no error, so only the variable can cause the
  // refusal.
  testing_support::TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.variable) + "=" + c.value);
    setenv(c.variable, c.value, 1);
    try {
      Settings::Load(dir.path().string());
      ADD_FAILURE() << "loaded";
    } catch (const SettingsError& e) {
      EXPECT_NE(std::string(e.what()).find(c.variable), std::string::npos) << e.what();
    }
    // Runs whether or not Load threw. A bad value left behind would make the next case fail on the
    // wrong variable.
    unsetenv(c.variable);
  }
  // The counterpart to the refused values: the word false is accepted and overrides the default of
  // true.
  setenv("CORVEX_EMBEDDED_SERVER", "false", 1);
  EXPECT_FALSE(Settings::Load(dir.path().string()).GetBool("embedded_server"));
  unsetenv("CORVEX_EMBEDDED_SERVER");
}
