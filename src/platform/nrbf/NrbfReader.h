#pragma once
// Reads a stream in the .NET binary formatter's format (MS-NRBF) back into an object graph.
// The bytes are untrusted: every size and count is bounded, the values and text of the whole
// graph are bounded by the file's size (a run of nulls stays one slot until the graph is built),
// nesting is bounded, a record type it does not know or support is refused by name, and a
// reference cycle is refused, so a bad file yields an error text and never a crash or a
// half-built graph.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/nrbf/NrbfValue.h"

namespace platform::nrbf {

struct ReadLimits {
  std::size_t maxBytes = 1 << 20;
  std::size_t maxRecords = 100000;
  std::size_t maxStringBytes = 1 << 16;
  std::size_t maxArrayLength = 1 << 16;
  std::size_t maxMembers = 256;
  /// How deep objects may nest inside one another, counting in-place records and references.
  int maxDepth = 32;
};

struct ReadResult {
  /// The root object, when the whole stream was read.
  std::optional<ClassValue> root;
  /// Why it was refused ("" when read).
  std::string error;
};

class NrbfReader {
 public:
  /// The stream's root object (which must be a class instance), or the reason it was refused.
  /// An object referred to from several places is shared in the graph.
  static ReadResult Read(std::string_view bytes, const ReadLimits& limits = {});
};

}  // namespace platform::nrbf
