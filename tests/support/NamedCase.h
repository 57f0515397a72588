#pragma once
// Parameterised test cases that carry a `name` print as that name (in test listings and failure
// messages) instead of a dump of their bytes. A test file makes it visible beside its case types
// with `using testing_support::PrintTo;`.

#include <ostream>

namespace testing_support {

template <class Case>
requires requires(const Case& c, std::ostream& os) {
  os << c.name;
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << c.name;
}

}  // namespace testing_support
