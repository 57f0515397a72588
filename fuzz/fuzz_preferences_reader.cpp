// prefs.json as a crash, a foreign tool or a full disk may leave it: decoding never throws, and
// what it keeps is texts and 32-bit numbers only.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "platform/PreferencesStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> dropped;
  auto values = platform::PreferencesStore::Decode(
      std::string_view(reinterpret_cast<const char*>(data), size), dropped);
  if (!values && dropped.empty()) std::abort();  // an unreadable file always says why
  return 0;
}
