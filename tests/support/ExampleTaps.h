#pragma once
// The taps of a scripted example, as a macro would replay them: the frame counts of its
// "frames N" steps from the step `from` on (its first line reading so) up to `to`.

#include <fstream>
#include <string>
#include <vector>

namespace testing_support {

/// The N of every "frames N" line between the first line equal to `from` and the next line
/// equal to `to`, in order; empty when the file cannot be read.
inline std::vector<int> ExampleFrameCounts(const std::string& path, const std::string& from,
                                           const std::string& to) {
  std::ifstream in(path);
  std::vector<int> counts;
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (!inside) {
      inside = line == from;
      continue;
    }
    if (line == to) break;
    if (line.rfind("frames ", 0) == 0) counts.push_back(std::stoi(line.substr(7)));
  }
  return counts;
}

}  // namespace testing_support
