#pragma once
// Splitting and number reading shared by the texts held in record fields.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace records {

/// The parts of text between separators, empty parts included ("a,,b" gives three parts).
std::vector<std::string_view> Split(std::string_view text, char separator);
/// The int32 written in text: optional surrounding blanks, an optional sign, decimal digits;
/// nullopt for anything else or a value outside int32.
std::optional<int32_t> ParseInt32(std::string_view text);

}  // namespace records
