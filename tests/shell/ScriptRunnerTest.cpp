/*
 * Tests the app's scripts in their two stages. ParseScript turns text into commands, or into an
 * error that names the line; RunScript plays the commands through a scene driver, writes its
 * progress to a stream and returns the first failure, or an empty string. The tests that run
 * scripts use a small scene built by BuildCounterScene. What one script does to the scene stays
 * for the next one on the same harness, so the order of runs matters.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "shell/ScriptRunner.h"
#include "support/SceneHarness.h"

using shell::ParseScript;
using shell::RunScript;

TEST(ScriptRunner, LinesThatDoNotParseNameTheirLineAndReason) {
  struct Case {
    std::string script;
    std::string error;
  };
  std::vector<Case> cases = {
      {"load Intro\nclik Canvas/Ok\n", "line 2: unknown command 'clik'"},
      {"# comment\n\nwait soon\n", "line 3: seconds 'soon' is not a number"},
      {"wait -1\n", "line 1: seconds '-1' must be from 0 to 86400"},
      {"frames 2.5\n", "line 1: frame count '2.5' must be a whole number from 0 to 5184000"},
      // Values that never end or do not fit the engine's numbers are refused before the run.
      {"wait inf\n", "line 1: seconds 'inf' must be from 0 to 86400"},
      {"wait nan\n", "line 1: seconds 'nan' must be from 0 to 86400"},
      {"load Intro\nwait 1e300\n", "line 2: seconds '1e300' must be from 0 to 86400"},
      {"expect-log inf Update done!\n", "line 1: seconds 'inf' must be from 0 to 86400"},
      {"frames 1e10\n", "line 1: frame count '1e10' must be a whole number from 0 to 5184000"},
      {"frames -inf\n", "line 1: frame count '-inf' must be a whole number from 0 to 5184000"},
      {"press 1e39 5\n", "line 1: coordinate '1e39' must be from -1000000 to 1000000"},
      {"press 5 -nan\n", "line 1: coordinate '-nan' must be from -1000000 to 1000000"},
      {"drag 3 4 inf\n", "line 1: frame count 'inf' must be a whole number from 1 to 5184000"},
      {"drag 3 4 3e9\n", "line 1: frame count '3e9' must be a whole number from 1 to 5184000"},
      {"press 10\n", "line 1: 'press' needs 2 argument(s)"},
      {"press 10 20 30\n", "line 1: too many words for 'press'"},
      {"drag 1 2 0\n", "line 1: frame count '0' must be a whole number from 1 to 5184000"},
      {"toggle Canvas/Music maybe\n", "line 1: toggle takes on or off, not 'maybe'"},
      {"text Canvas/Label\n", "line 1: 'text' needs 2 argument(s)"},
      {"release now\n", "line 1: too many words for 'release'"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto cmds = ParseScript(c.script, error);
    EXPECT_EQ(error, c.error) << c.script;
    // A mistake anywhere leaves no commands, not even the valid ones before it, so a faulty script
    // never runs halfway.
    EXPECT_TRUE(cmds.empty());
  }
}

TEST(ScriptRunner, RestOfLineArgumentsKeepTheirSpaces) {
  std::string error;
  // Only the words before the last argument are split off at blanks. The rest of the line is one
  // argument: blanks around it are dropped, and the double blank inside it stays.
  auto cmds = ParseScript("type Canvas/Name  Ali  Rezaei \nexpect-log 2.5 Update done!\n", error);
  ASSERT_EQ(error, "");
  ASSERT_EQ(cmds.size(), 2u);
  EXPECT_EQ(cmds[0].args, (std::vector<std::string>{"Canvas/Name", "Ali  Rezaei"}));
  EXPECT_EQ(cmds[1].args, (std::vector<std::string>{"2.5", "Update done!"}));
}

namespace {

// A small screen: a button that writes its click count into a label and logs a line 0.5 s later.
class Counter : public engine::Component {
 public:
  // Set by BuildCounterScene before a click can come; Clicked uses it without a check.
  engine::Text* label = nullptr;
  int clicks = 0;
  void Clicked() {
    label->text = std::to_string(++clicks);
    Invoke([] { engine::Debug::Log("Clicked!"); }, 0.5f);
  }
};

// The object names form the paths that the scripts use, such as Canvas/Add, so renaming one breaks
// the scripts below.
void BuildCounterScene() {
  using engine::GameObject;
  GameObject* canvas = GameObject::CreateUI("Canvas", nullptr, {0, 0}, {1080, 1920});
  auto* counter = canvas->AddComponent<Counter>();
  counter->label =
      GameObject::CreateUI("Count", canvas, {0, 200}, {300, 100})->AddComponent<engine::Text>();
  auto* button =
      GameObject::CreateUI("Add", canvas, {0, 0}, {300, 100})->AddComponent<engine::Button>();
  button->onClick.AddListener([counter] { counter->Clicked(); });
  GameObject* hidden = GameObject::CreateUI("Secret", canvas, {0, -200}, {300, 100});
  hidden->AddComponent<engine::Button>();
  // The object exists and has a button but is inactive, so a click on it must be refused as hidden
  // and not as missing.
  hidden->SetActive(false);
}

// Parses and plays a script that must be valid, and returns RunScript's failure text. printed
// receives the step output in either case.
std::string RunText(testing_support::SceneHarness& h, const std::string& script,
                    std::string& printed) {
  std::string error;
  auto cmds = ParseScript(script, error);
  EXPECT_EQ(error, "");
  std::ostringstream out;
  std::string failure = RunScript(cmds, h.driver(), out);
  printed = out.str();
  return failure;
}

}  // namespace

TEST(ScriptRunner, PlaysAScreenAndStopsAtTheFirstFailedAssertion) {
  testing_support::SceneHarness h;
  engine::SceneManager::RegisterScene("Counter", BuildCounterScene);
  std::string printed;
  // The scene is registered as Counter and loaded as counter, so load ignores case. Two clicks
  // bring the label to 2 and log two lines, with one expect-log for each.
  EXPECT_EQ(RunText(h,
                    "load counter\nscene Counter\nclick Canvas/Add\nclick Canvas/Add\n"
                    "text Canvas/Count 2\nexpect-log 1 Clicked!\nexpect-log 1 Clicked!\nhidden "
                    "Canvas/Secret\n",
                    printed),
            "");
  EXPECT_NE(printed.find("line 5: text Canvas/Count 2  ok"), std::string::npos);

  struct Case {
    std::string script;
    std::string failure;
  };
  // These run in turn on the scene left by the script above, with the label at 2. In the first
  // one, the click after the failed line would raise it to 3, which the check after the loop would
  // catch.
  std::vector<Case> failing = {
      {"text Canvas/Count 3\nclick Canvas/Add\n", "line 1: 'Canvas/Count' reads '2', not '3'"},
      {"wait 0.1\nclick Canvas/Secret\n", "line 2: 'Canvas/Secret' is hidden"},
      {"click Canvas/Nothing\n", "line 1: no object at 'Canvas/Nothing'"},
      {"click Canvas/Count\n", "line 1: 'Canvas/Count' has no button"},
      {"shown Canvas/Secret\n", "line 1: 'Canvas/Secret' is not shown"},
      {"expect-log 0.2 Never logged\n", "line 1: no log line 'Never logged' within 0.2 s"},
      {"load Elsewhere\n", "line 1: no scene named 'Elsewhere'"},
      {"scene Intro\n", "line 1: the loaded scene is 'Counter', not 'Intro'"},
  };
  for (const Case& c : failing) {
    EXPECT_EQ(RunText(h, c.script, printed), c.failure);
    EXPECT_NE(printed.find("FAILED"), std::string::npos);
  }
  EXPECT_EQ(h.TextOf("Canvas/Count"), "2");  // nothing after a failed line ran
}

TEST(ScriptRunner, LinesLoggedDuringAStepNeverRunIntoTheStepsLine) {
  testing_support::SceneHarness h;
  engine::SceneManager::RegisterScene("Counter", BuildCounterScene);
  std::string error;
  // Each wait of 1 s outlasts the 0.5 s delay, so both log lines arrive while a step is under way.
  auto cmds =
      ParseScript("load counter\nclick Canvas/Add\nwait 1\nclick Canvas/Add\nwait 1\n", error);
  std::ostringstream out;
  std::vector<std::string> printedAtLog;  // what the steps had printed when a line was logged
  // Copies the step output at the moment of each log line, since the final text could not show a
  // half-written line.
  int sink =
      engine::LogSinks::AddSink([&](const engine::LogLine&) { printedAtLog.push_back(out.str()); });
  EXPECT_EQ(RunScript(cmds, h.driver(), out), "");
  // The sink refers to local variables, so it must be gone before they are.
  engine::LogSinks::RemoveSink(sink);
  // With no log lines the loop below would pass without checking anything.
  ASSERT_GE(printedAtLog.size(), 2u);
  for (const std::string& p : printedAtLog) EXPECT_TRUE(p.empty() || p.back() == '\n') << p;
  EXPECT_EQ(out.str().back(), '\n');
}
