#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <optional>
#include <string>

namespace platform {

/// The file's bytes, or nothing when it does not exist or cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& path);

/// Replaces the file with these bytes so that a crash at any moment leaves either the old or
/// the new content: the bytes go to "<path>.tmp", are flushed to disk, and the temporary file
/// is renamed over the old one. Missing parent folders are created. False on any failure, in
/// which case the old file is untouched.
bool WriteFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace platform
