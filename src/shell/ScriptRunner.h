#pragma once
// Headless scripts: one command per line, run against a live app.
//
//   # a comment; blank lines are ignored
//   load SCENE                 load a scene and run the frame that loads it
//   wait SECONDS               run frames for this much virtual time
//   frames N                   run N frames
//   press X Y                  pointer down at a screen point (pixels, origin lower-left)
//   drag X Y [FRAMES]          move the held pointer there over FRAMES frames (default 10)
//   release                    pointer up where it is
//   click PATH                 click the button at an object path ("Canvas/Panel/Ok")
//   type PATH TEXT...          replace the text of an input field (rest of the line)
//   toggle PATH on|off         set a toggle
//   shown PATH                 assert the object is shown
//   hidden PATH                assert the object is hidden or absent
//   text PATH TEXT...          assert a label or input field reads exactly TEXT
//   scene NAME                 assert the loaded scene (letter case ignored)
//   expect-log SECONDS TEXT... run frames until a log line reads exactly TEXT, at most SECONDS;
//                              lines logged since the previous expect-log matched count too

#include <iosfwd>
#include <string>
#include <vector>

#include "shell/SceneDriver.h"

namespace shell {

struct ScriptCommand {
  int line = 0;
  std::string source;  // the line as written, for the report
  std::string verb;
  std::vector<std::string> args;  // words; for type/text/expect-log the last one is the rest
};

/// Parses a script; on a line that does not parse, error says "line N: reason" and the
/// returned list is empty.
std::vector<ScriptCommand> ParseScript(const std::string& text, std::string& error);

/// Runs parsed commands, printing each step (text typed into a password field shows as
/// asterisks); stops at the first failure and answers its report ("line N: ...") or "" when
/// every command passed.
std::string RunScript(const std::vector<ScriptCommand>& commands, SceneDriver& driver,
                      std::ostream& out);

/// Reads and parses the script file at path; false, with the reason printed on out, when it
/// cannot be read or a line does not parse.
bool ReadScript(const std::string& path, std::vector<ScriptCommand>& commands, std::ostream& out);
/// Runs the script read from path and prints its outcome; answers the exit code: 0 when every
/// step passed, 1 at the first failure.
int RunScriptFile(const std::string& path, const std::vector<ScriptCommand>& commands,
                  SceneDriver& driver, std::ostream& out);

}  // namespace shell
