// corvex.toml as anyone may write it: the reader either answers settings of the declared types
// or refuses the file with a SettingsError, nothing else.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    platform::Settings s = platform::Settings::Parse(
        std::string_view(reinterpret_cast<const char*>(data), size), "corvex.toml");
    const std::string b = s.Get("embedded_server");
    if (b != "true" && b != "false") std::abort();
    if (s.GetInt("max_answer_bytes", 0) < 1) std::abort();
  } catch (const platform::SettingsError&) {
  }
  return 0;
}
