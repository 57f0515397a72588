#pragma once
// The server's log: one line per event on standard error. With log_format = "json" (the
// default) each line is one JSON object, {"time", "level", "msg", ...fields}, for journald and
// log systems; with "text" it is "corvex-server: msg" as a terminal reads it. Fields carry what
// an operator searches by (request_id, route, status, latency_ms, account_id); never a token,
// password, code or card number. Thread-safe: a line is written whole.

#include <cstdio>
#include <initializer_list>
#include <string>

namespace server::Log {

enum class Level { Info, Warning, Error };

struct Field {
  const char* key;
  std::string value;
  bool number = false;  // written without quotes in JSON
};

/// A field whose value is a number.
Field Number(const char* key, long long value);

/// Sets the format of every later line: true for JSON (the default), false for text.
void SetJson(bool json);
/// The line as it is written, newline included.
std::string Format(Level level, const std::string& message, std::initializer_list<Field> fields);
/// Writes the line to `out` (standard error unless given).
void Write(Level level, const std::string& message, std::initializer_list<Field> fields = {},
           std::FILE* out = stderr);

}  // namespace server::Log
