/*
 * Fans each log line out to standard error and to the registered sinks. The Debug functions differ
 * only in the level they pass to Write, which reads one process-wide Sinks object. LogCapture is
 * itself a sink, registered for its lifetime, that answers queries over the lines it stored.
 */
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace engine {
namespace {

struct Sinks {
  bool toStderr = true;
  int nextId = 1;
  std::map<int, std::function<void(const LogLine&)>> extra;
};

Sinks& sinks() {
  // Built on first use, so logging from another file's static initialiser finds it ready.
  static Sinks s;
  return s;
}

void Write(LogLevel level, std::string_view text) {
  Sinks& s = sinks();
  if (s.toStderr) {
    const char* prefix = level == LogLevel::Error     ? "[E] "
                         : level == LogLevel::Warning ? "[W] "
                                                      : "";
    // The precision bounds the print because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
  }
  if (s.extra.empty()) return;
  LogLine line{level, std::string(text)};
  // A sink may remove itself while it runs, so walk a copy of the ids.
  std::vector<int> ids;
  for (auto& [id, _] : s.extra) ids.push_back(id);
  for (int id : ids) {
    // Looking the id up again skips a sink that an earlier one removed; a sink added during the
    // walk first sees the next line.
    auto it = s.extra.find(id);
    if (it != s.extra.end()) it->second(line);
  }
}

}  // namespace

namespace Debug {
void Log(std::string_view text) {
  Write(LogLevel::Info, text);
}
void LogWarning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void LogError(std::string_view text) {
  Write(LogLevel::Error, text);
}
}  // namespace Debug

namespace LogSinks {
void SetStderr(bool on) {
  sinks().toStderr = on;
}
int AddSink(std::function<void(const LogLine&)> sink) {
  int id = sinks().nextId++;
  sinks().extra.emplace(id, std::move(sink));
  return id;
}
void RemoveSink(int id) {
  sinks().extra.erase(id);
}
}  // namespace LogSinks

LogCapture::LogCapture() {
  // The sink holds this, hence the deleted copies and the removal in the destructor.
  id_ = LogSinks::AddSink([this](const LogLine& line) { lines_.push_back(line); });
}
LogCapture::~LogCapture() {
  LogSinks::RemoveSink(id_);
}

void LogCapture::DropFirst(std::size_t count) {
  // Clamping keeps the end in range: with 3 lines, a count of 5 erases 3.
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(
                                                    std::min(count, lines_.size())));
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(),
                                        [&](const LogLine& l) { return l.text == text; }));
}

bool LogCapture::ContainsSubstring(std::string_view part) const {
  return std::any_of(lines_.begin(), lines_.end(),
                     [&](const LogLine& l) { return l.text.find(part) != std::string::npos; });
}

}  // namespace engine
