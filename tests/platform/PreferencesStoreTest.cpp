/*
 * Exercises the preferences file through real files in a temporary folder. Most tests write
 * through one store and then open a second one on the same path, so what they check has passed
 * through the disk and not just through memory. Damaged input is written raw before Open, and a
 * log capture made beforehand catches what Open reports. Together the tests fix the recovery
 * rules: a bad file or value costs only itself, the old bytes are kept beside the new file, and a
 * failed save leaves the values in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "engine/Log.h"
#include "platform/AtomicFile.h"
#include "platform/PreferencesStore.h"
#include "support/TempDir.h"

using platform::PreferencesStore;
using testing_support::TempDir;

namespace {
// The temporary stream closes at the end of the statement, so the bytes are on file before a store
// opens it. Binary mode keeps them exact for the later comparison.
void WriteRaw(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}
}  // namespace

TEST(PreferencesStore, ValuesSurviveReopeningTheFile) {
  TempDir dir;
  const std::string file = dir.File("prefs.json");
  {
    // The inner scope ends this store before the next one opens the file.
    PreferencesStore s;
    s.Open(file);
    s.SetString("Usernames", "09121234567");
    s.SetString("Name", "بازیکن");
    s.SetInt("Star", 42);
    s.SetInt("Neg", -7);
    s.SetString("Gone", "x");
    s.DeleteKey("Gone");
  }
  PreferencesStore s;
  s.Open(file);
  EXPECT_EQ(s.GetString("Usernames"), "09121234567");
  EXPECT_EQ(s.GetString("Name"), "بازیکن");
  EXPECT_EQ(s.GetInt("Star"), 42);
  EXPECT_EQ(s.GetInt("Neg"), -7);
  EXPECT_FALSE(s.HasKey("Gone"));
  // A key holding the other type answers the fallback.
  EXPECT_EQ(s.GetInt("Usernames", -1), -1);
  // The type rule holds both ways: a number is not turned into text, nor a text into a number.
  EXPECT_EQ(s.GetString("Star", "none"), "none");
  s.DeleteAll();
  PreferencesStore again;
  again.Open(file);
  EXPECT_FALSE(again.HasKey("Star"));
}

TEST(PreferencesStore, UnreadableFileIsKeptAsideLoggedAndTreatedAsEmpty) {
  // Valid JSON is not enough: an array or a bare text is refused like a cut-off object, stray
  // bytes or an empty file, because the top level must be an object.
  const std::vector<std::string> corrupt = {"{\"Star\": 4", "[1,2]", "\xff\xfe garbage", "\"Star\"",
                                            ""};
  for (const std::string& bytes : corrupt) {
    SCOPED_TRACE(bytes);
    TempDir dir;
    WriteRaw(dir.File("prefs.json"), bytes);
    // Must exist before Open, which is where the message is logged.
    engine::LogCapture logs;
    PreferencesStore s;
    s.Open(dir.File("prefs.json"));
    EXPECT_FALSE(s.HasKey("Star"));
    EXPECT_TRUE(logs.ContainsSubstring("unreadable"));
    s.SetInt("Star", 1);  // and the store works on, replacing the bad file
    // The first store is still alive and Save was not called, so SetInt itself must have written
    // the file.
    PreferencesStore again;
    again.Open(dir.File("prefs.json"));
    EXPECT_EQ(again.GetInt("Star"), 1);
    EXPECT_EQ(platform::ReadWholeFile(dir.File("prefs.json.unreadable")), bytes);
  }
}

TEST(PreferencesStore, ForeignValuesAreDroppedOneByOneAndTheRestKept) {
  struct Case {
    const char* value;  // the JSON of the foreign value under "Bad"
  };
  // The whole numbers lie outside the 32-bit range, two of them by just one: 2147483648 and
  // -2147483649. Star and Neg in the same file sit exactly on the limits and must still read.
  const std::vector<Case> cases = {{"1.5"},         {"true"},       {"null"},
                                   {"{\"a\":1}"},   {"[1]"},        {"99999999999"},
                                   {"-2147483649"}, {"2147483648"}, {"18446744073709551615"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TempDir dir;
    const std::string file = std::string("{\"Usernames\": \"09121234567\", \"Bad\": ") + c.value +
                             ", \"Star\": 2147483647, \"Neg\": -2147483648}";
    WriteRaw(dir.File("prefs.json"), file);
    engine::LogCapture logs;
    PreferencesStore s;
    s.Open(dir.File("prefs.json"));
    EXPECT_EQ(s.GetString("Usernames"), "09121234567");
    EXPECT_EQ(s.GetInt("Star"), 2147483647);
    EXPECT_EQ(s.GetInt("Neg"), -2147483648);
    EXPECT_FALSE(s.HasKey("Bad"));
    // Exactly one line is expected, so the good neighbours may not be reported as dropped.
    EXPECT_EQ(std::count_if(logs.lines().begin(), logs.lines().end(),
                            [](const engine::LogLine& l) {
                              return l.text.find("dropped") != std::string::npos;
                            }),
              1);
    EXPECT_TRUE(logs.ContainsSubstring("value of Bad"));
    // The next save keeps every value that read; the file as it was stays beside it.
    s.SetInt("Other", 3);
    PreferencesStore again;
    again.Open(dir.File("prefs.json"));
    EXPECT_EQ(again.GetString("Usernames"), "09121234567");
    EXPECT_EQ(again.GetInt("Other"), 3);
    // The copy holds the whole original text, including the dropped value, which the new file no
    // longer has.
    EXPECT_EQ(platform::ReadWholeFile(dir.File("prefs.json.unreadable")), file);
  }
}

TEST(PreferencesStore, CrashBetweenTemporaryWriteAndRenameKeepsOldValues) {
  TempDir dir;
  const std::string file = dir.File("prefs.json");
  {
    PreferencesStore s;
    s.Open(file);
    s.SetInt("Star", 5);
  }
  // What a crash after writing the temporary file (maybe only in part) leaves behind.
  WriteRaw(file + ".tmp", "{\"Star\": 6, \"Half");
  PreferencesStore s;
  s.Open(file);
  // Reading 6 would mean that the leftover temporary file had been taken for the real one.
  EXPECT_EQ(s.GetInt("Star"), 5);
  // This save meets the stale temporary file and must get past it.
  s.SetInt("Star", 7);
  PreferencesStore again;
  again.Open(file);
  EXPECT_EQ(again.GetInt("Star"), 7);
}

TEST(PreferencesStore, UnwritableFolderIsReportedNotHidden) {
  TempDir dir;
  // A plain file in the place of a folder makes the path below it impossible to create.
  WriteRaw(dir.File("blocker"), "a file where a folder should be");
  engine::LogCapture logs;
  PreferencesStore s;
  s.Open(dir.File("blocker/prefs.json"));
  s.SetInt("Star", 1);
  EXPECT_FALSE(s.Save());
  EXPECT_EQ(s.GetInt("Star"), 1);  // the value is still there for this run
  EXPECT_TRUE(logs.ContainsSubstring("could not be saved"));
}
