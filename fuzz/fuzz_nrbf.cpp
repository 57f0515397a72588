// libFuzzer harness for the save-file reader: any bytes must be read or refused, never crash,
// hang or run past the reader's bounds, and a record read back must write again.
//
//   clang++ -std=c++20 -g -fsanitize=fuzzer,address,undefined -I src fuzz/fuzz_nrbf.cpp \
//     src/platform/NrbfReader.cpp src/platform/NrbfWriter.cpp src/platform/NrbfValue.cpp \
//     src/games/stack/kit/PlayerData.cpp -o fuzz_nrbf && ./fuzz_nrbf -max_total_time=60

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "games/stack/kit/PlayerData.h"
#include "platform/nrbf/NrbfReader.h"
#include "platform/nrbf/NrbfWriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  platform::nrbf::ReadResult r = platform::nrbf::NrbfReader::Read(bytes);
  if (r.root) (void)platform::nrbf::NrbfWriter::Write(*r.root);
  stack::PlayerData d;
  std::string error;
  if (stack::PlayerData::Deserialize(std::string(bytes), d, error)) {
    stack::PlayerData again;
    if (!stack::PlayerData::Deserialize(d.Serialize(), again, error) || !(again == d)) {
      // A float NaN compares unequal to itself; anything else is a fault.
      if (d.cash == d.cash) __builtin_trap();
    }
  }
  return 0;
}
