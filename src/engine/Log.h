#pragma once
// The diagnostic log. Callers pass exact texts; sinks receive them unchanged.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One line of the diagnostic log as a sink receives it.
struct LogLine {
  LogLevel level;
  std::string text;
};

namespace Debug {
/// Writes an informational line with exactly this text.
void Log(std::string_view text);
/// Writes a warning line with exactly this text.
void LogWarning(std::string_view text);
/// Writes an error line with exactly this text.
void LogError(std::string_view text);
}  // namespace Debug

/// Where log lines go. Standard error is on by default; captures are for tests.
namespace LogSinks {
/// Turns the standard-error sink on or off (it prints "[W] " / "[E] " before warnings and errors).
void SetStderr(bool on);
/// Adds a sink and returns its id for RemoveSink.
int AddSink(std::function<void(const LogLine&)> sink);
/// Removes a sink added by AddSink; an unknown id is ignored.
void RemoveSink(int id);
}  // namespace LogSinks

/// Collects every log line while it lives; for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogLine>& lines() const { return lines_; }
  /// True when some captured line has exactly this text.
  bool Contains(std::string_view text) const;
  /// How many captured lines have exactly this text.
  int Count(std::string_view text) const;
  /// True when some captured line contains this text anywhere.
  bool ContainsSubstring(std::string_view part) const;
  void Clear() { lines_.clear(); }
  /// Forgets the first `count` captured lines (all of them when there are fewer).
  void DropFirst(std::size_t count);

 private:
  std::vector<LogLine> lines_;
  int id_;
};

}  // namespace engine
