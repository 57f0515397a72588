// Headless scripts as anyone may write them: parsing never crashes, and whatever it accepts has
// values the runner can use as they are.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/ScriptRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto commands = shell::ParseScript(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!error.empty() && !commands.empty()) std::abort();  // a refused script runs nothing
  for (const shell::ScriptCommand& c : commands)
    if (c.verb.empty() || c.line < 1) std::abort();
  return 0;
}
