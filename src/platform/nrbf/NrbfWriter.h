#pragma once
// Writes an object graph in the .NET binary formatter's stream format (MS-NRBF), record by
// record as that formatter does: the header, each class's library before its first use, the
// root object, then every referenced object in the order it was first referred to, then the end
// record. Strings are written where they are used; a second instance of a class refers to the
// first one's member list (ClassWithId).

#include <string>

#include "platform/nrbf/NrbfValue.h"

namespace platform::nrbf {

class NrbfWriter {
 public:
  /// The bytes of a stream whose root object is root. A member value must fit its declared
  /// type (a primitive of that primitive type, a string, null, an instance or an array);
  /// members declared as object may hold anything.
  static std::string Write(const ClassValue& root);
};

}  // namespace platform::nrbf
