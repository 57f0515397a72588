#include "shell/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>
#include <ostream>
#include <sstream>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "platform/AtomicFile.h"
#include "platform/net/CurlMulti.h"

namespace shell {
namespace {

/// How long `scene` waits for a scene whose load waits on an answer from the network.
constexpr double kSceneWaitSeconds = 10;

struct Shape {
  int minWords;  // words after the verb
  int maxWords;  // -1: the last word takes the rest of the line
};

// A verb added here also needs a branch in RunScript: its chain has no final else, so a verb
// without one would do nothing and still be reported as ok.
const std::map<std::string, Shape>& Shapes() {
  static const std::map<std::string, Shape> s = {
      {"load", {1, 1}},   {"wait", {1, 1}},        {"frames", {1, 1}}, {"press", {2, 2}},
      {"drag", {2, 3}},   {"release", {0, 0}},     {"click", {1, 1}},  {"type", {2, -1}},
      {"toggle", {2, 2}}, {"shown", {1, 1}},       {"hidden", {1, 1}}, {"text", {2, -1}},
      {"scene", {1, 1}},  {"expect-log", {2, -1}},
  };
  return s;
}

// The whole word must be a number: "12s" reads as 12 but stops at the s, so it is refused.
// from_chars ignores the locale and takes no leading space or plus sign.
bool ParseNumber(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// Stripping \r lets files with Windows line ends parse like others; otherwise the last word of
// each line would carry it.
std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(" \t\r");
  if (b == std::string::npos) return {};
  auto e = s.find_last_not_of(" \t\r");
  return s.substr(b, e - b + 1);
}

// The largest values a script may give: a day of virtual time (as seconds or as frames) and points
// a long way off the 1080 x 1920 screen. Larger ones, infinities and NaN would not end or would not
// fit the engine's int and float values.
constexpr double kMaxSeconds = 86400;
constexpr double kMaxFrames = kMaxSeconds * kVirtualFramesPerSecond;
constexpr double kMaxCoordinate = 1e6;

// Checks the argument values of a command; "" when they are well formed.
std::string CheckArgs(const ScriptCommand& c) {
  double v = 0;
  auto number = [&](std::size_t i, const char* what, double lo, double hi,
                    bool whole) -> std::string {
    if (!ParseNumber(c.args[i], v))
      return std::string(what) + " '" + c.args[i] + "' is not a number";
    // Written as a negated range test because NaN fails both comparisons and so is refused too.
    // The whole-number test goes by value, not spelling: "1e2" is a fine frame count of 100, "2.5"
    // is not.
    if (!(v >= lo && v <= hi) || (whole && v != std::floor(v))) {
      // The bounds are cast to integers for the message, since to_string would show a double as
      // 86400.000000.
      return std::string(what) + " '" + c.args[i] + "' must be " +
             (whole ? "a whole number " : "") + "from " +
             std::to_string(static_cast<long long>(lo)) + " to " +
             std::to_string(static_cast<long long>(hi));
    }
    return {};
  };
  if (c.verb == "wait" || c.verb == "expect-log")
    return number(0, "seconds", 0, kMaxSeconds, false);
  if (c.verb == "frames") return number(0, "frame count", 0, kMaxFrames, true);
  if (c.verb == "press" || c.verb == "drag") {
    for (std::size_t i = 0; i < 2; ++i)
      if (auto e = number(i, "coordinate", -kMaxCoordinate, kMaxCoordinate, false); !e.empty())
        return e;
    // Only a drag can have a third word here. Its count starts at 1, whereas the frames command
    // accepts 0.
    if (c.args.size() == 3) return number(2, "frame count", 1, kMaxFrames, true);
  }
  if (c.verb == "toggle" && c.args[1] != "on" && c.args[1] != "off")
    return "toggle takes on or off, not '" + c.args[1] + "'";
  return {};
}

// Reports no failure, so it is only for words that CheckArgs has already accepted as numbers.
double Num(const std::string& s) {
  double v = 0;
  ParseNumber(s, v);
  return v;
}

}  // namespace

std::vector<ScriptCommand> ParseScript(const std::string& text, std::string& error) {
  std::vector<ScriptCommand> out;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  while (std::getline(in, raw)) {
    // Blank and comment lines are counted too, so reported numbers match the script file.
    ++lineNo;
    std::string line = Trim(raw);
    // Only a # that starts the line makes a comment; later in a line it is part of an argument.
    if (line.empty() || line[0] == '#') continue;
    ScriptCommand c;
    c.line = lineNo;
    c.source = line;
    std::istringstream words(line);
    words >> c.verb;
    auto shape = Shapes().find(c.verb);
    if (shape == Shapes().end()) {
      error = "line " + std::to_string(lineNo) + ": unknown command '" + c.verb + "'";
      // Commands parsed so far are dropped, so a script with a bad line is not run in part.
      return {};
    }
    const Shape s = shape->second;
    // The words to split off singly. For a verb whose last argument is free text that is one less
    // than its minimum: "text Canvas/Score 10 points" has a minimum of 2, so one word is read as
    // the path and "10 points" stays whole as the second argument.
    int fixed = s.maxWords < 0 ? s.minWords - 1 : s.maxWords;
    std::string w;
    while (static_cast<int>(c.args.size()) < fixed && words >> w) c.args.push_back(w);
    if (s.maxWords < 0) {
      std::string rest;
      std::getline(words, rest);
      rest = Trim(rest);
      // An empty rest is not stored, so the count below reports "type Canvas/Name" as lacking its
      // text.
      if (!rest.empty()) c.args.push_back(rest);
    } else if (words >> w) {
      error = "line " + std::to_string(lineNo) + ": too many words for '" + c.verb + "'";
      return {};
    }
    if (static_cast<int>(c.args.size()) < s.minWords) {
      error = "line " + std::to_string(lineNo) + ": '" + c.verb + "' needs " +
              std::to_string(s.minWords) + " argument(s)";
      return {};
    }
    // Must follow the count check, because CheckArgs reads arguments by position without looking
    // at how many there are.
    if (std::string e = CheckArgs(c); !e.empty()) {
      error = "line " + std::to_string(lineNo) + ": " + e;
      return {};
    }
    out.push_back(std::move(c));
  }
  // Clears what an earlier call may have left, as ReadScript tells success by the error text; an
  // empty list would not do, since a script of comments alone gives one too.
  error.clear();
  return out;
}

namespace {

/// The line as the report shows it: text typed into a password field is masked.
std::string Shown(const ScriptCommand& c) {
  if (c.verb != "type") return c.source;
  // Inactive objects are searched as well, so a password field that is hidden at this moment is
  // still masked.
  engine::GameObject* obj = engine::Object::FindIncludingInactive(c.args[0]);
  auto* field = obj ? obj->GetComponent<engine::InputField>() : nullptr;
  if (!field || field->contentType != engine::InputField::ContentType::Password) return c.source;
  return "type " + c.args[0] + " ********";
}

}  // namespace

std::string RunScript(const std::vector<ScriptCommand>& commands, SceneDriver& driver,
                      std::ostream& out) {
  engine::LogCapture logs;
  std::size_t logFrom = 0;  // expect-log looks at lines from here on
  // Only lines a later expect-log can still search are kept, so a long script's memory stays
  // flat: none past the last expect-log, none before the line the previous one matched.
  std::size_t expectsLeft = static_cast<std::size_t>(
      std::count_if(commands.begin(), commands.end(),
                    [](const ScriptCommand& c) { return c.verb == "expect-log"; }));
  for (const ScriptCommand& c : commands) {
    // The step's line is written whole once the step is done, so that lines logged while it
    // ran stay lines of their own.
    const std::string shown = "line " + std::to_string(c.line) + ": " + Shown(c);
    std::string err;
    const auto& a = c.args;
    if (c.verb == "load") {
      err = driver.Load(a[0]);
    } else if (c.verb == "wait") {
      driver.Wait(Num(a[0]));
    } else if (c.verb == "frames") {
      driver.Frames(static_cast<int>(Num(a[0])));
    } else if (c.verb == "press") {
      driver.Press({static_cast<float>(Num(a[0])), static_cast<float>(Num(a[1]))});
    } else if (c.verb == "drag") {
      int frames = a.size() == 3 ? static_cast<int>(Num(a[2])) : 10;
      driver.Drag({static_cast<float>(Num(a[0])), static_cast<float>(Num(a[1]))}, frames);
    } else if (c.verb == "release") {
      driver.Release();
    } else if (c.verb == "click") {
      err = driver.Click(a[0]);
    } else if (c.verb == "type") {
      err = driver.Type(a[0], a[1]);
    } else if (c.verb == "toggle") {
      err = driver.SetToggle(a[0], a[1] == "on");
    } else if (c.verb == "shown") {
      if (!driver.IsShown(a[0])) err = "'" + a[0] + "' is not shown";
    } else if (c.verb == "hidden") {
      if (driver.IsShown(a[0])) err = "'" + a[0] + "' is shown";
    } else if (c.verb == "text") {
      std::string got;
      err = driver.ReadText(a[0], got);
      if (err.empty() && got != a[1])
        err = "'" + a[0] + "' reads '" + got + "', not '" + a[1] + "'";
    } else if (c.verb == "scene") {
      // A launch waits for its match's ticket: while an answer is on its way (or a load is
      // pending), the scene may still come.
      driver.WaitFor(
          [&] {
            return engine::SceneManager::IsActiveScene(a[0]) ||
                   (platform::CurlMulti::InFlight() == 0 && !engine::SceneManager::IsLoadPending());
          },
          kSceneWaitSeconds);
      if (!engine::SceneManager::IsActiveScene(a[0]))
        err = "the loaded scene is '" + engine::SceneManager::GetActiveSceneName() + "', not '" +
              a[0] + "'";
    } else if (c.verb == "expect-log") {
      const std::string& want = a[1];
      auto seen = [&]() {
        for (std::size_t i = logFrom; i < logs.lines().size(); ++i)
          if (logs.lines()[i].text == want) {
            logFrom = i + 1;
            return true;
          }
        return false;
      };
      if (!driver.WaitFor(seen, Num(a[0])))
        err = "no log line '" + want + "' within " + a[0] + " s";
      --expectsLeft;
    }
    if (expectsLeft == 0) {
      logs.Clear();
      logFrom = 0;
    } else if (logFrom > 0) {
      logs.DropFirst(logFrom);
      logFrom = 0;
    }
    if (!err.empty()) {
      out << shown << "  FAILED" << std::endl;
      return "line " + std::to_string(c.line) + ": " + err;
    }
    out << shown << "  ok" << std::endl;
  }
  return {};
}

bool ReadScript(const std::string& path, std::vector<ScriptCommand>& commands, std::ostream& out) {
  auto text = platform::ReadWholeFile(path);
  if (!text) {
    out << "cannot read script " << path << "\n";
    return false;
  }
  std::string error;
  commands = ParseScript(*text, error);
  if (!error.empty()) {
    out << path << ": " << error << "\n";
    return false;
  }
  return true;
}

int RunScriptFile(const std::string& path, const std::vector<ScriptCommand>& commands,
                  SceneDriver& driver, std::ostream& out) {
  // A failure shows twice: RunScript marks the step as FAILED, and this line adds the reason with
  // the script's path.
  if (std::string failure = RunScript(commands, driver, out); !failure.empty()) {
    out << path << ": " << failure << "\n";
    return 1;
  }
  out << path << ": all " << commands.size() << " steps passed\n";
  return 0;
}

}  // namespace shell
