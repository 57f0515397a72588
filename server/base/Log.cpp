/*
 * Turns an event into one line of JSON or plain text and writes it out. Write lets Format build
 * the complete line, then passes it on in a single fwrite and flushes it. The format switch is
 * atomic, since SetJson may run while other threads log.
 */
#include "Log.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <nlohmann/json.hpp>

namespace server::Log {
namespace {

std::atomic<bool> json{true};

const char* NameOf(Level level) {
  switch (level) {
    case Level::Info:
      return "info";
    case Level::Warning:
      return "warning";
    case Level::Error:
      return "error";
  }
  return "info";
}

// UTC with milliseconds, as log systems sort it: 2027-01-01T12:00:00.123Z.
std::string Now() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  // The part below a second of the same reading as t, so both belong together: 5000.123 s gives
  // 123.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[40];
  const size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &tm);
  std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(ms.count()));
  return buf;
}

}  // namespace

// The value travels as text; the flag makes Format turn it back into a number for JSON.
Field Number(const char* key, long long value) {
  return {key, std::to_string(value), true};
}

void SetJson(bool on) {
  json = on;
}

std::string Format(Level level, const std::string& message, std::initializer_list<Field> fields) {
  if (!json) {
    std::string line = "corvex-server: ";
    if (level != Level::Info) line += std::string(NameOf(level)) + ": ";
    line += message;
    for (const Field& f : fields) line += std::string(" ") + f.key + "=" + f.value;
    return line + "\n";
  }
  // Keeps the keys in insertion order, time first; the plain json type would sort them.
  nlohmann::ordered_json o;
  o["time"] = Now();
  o["level"] = NameOf(level);
  o["msg"] = message;
  for (const Field& f : fields) {
    // A field marked as a number must hold integer text, or stoll throws.
    if (f.number)
      o[f.key] = std::stoll(f.value);
    else
      o[f.key] = f.value;
  }
  // Invalid UTF-8 in a message (a client's path, say) is replaced, never a thrown line.
  return o.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

void Write(Level level, const std::string& message, std::initializer_list<Field> fields,
           std::FILE* out) {
  const std::string line = Format(level, message, fields);
  std::fwrite(line.data(), 1, line.size(), out);
  std::fflush(out);
}

}  // namespace server::Log
