#pragma once
// Server record type; fields in record order, named as on the wire.

#include <cstdint>
#include <string>

namespace records {

/// An account as the service keeps it; the app never reads or writes it directly.
struct Users {
  int32_t id = 0;
  std::string username;
  std::string password;
  std::string tokenl;
  std::string tokenr;
  std::string tokenw;
  std::string regdate;
  std::string logdate;

  /// Calls f(name, field) for every field in record order (Self is the record, const or not).
  template <class Self, class F>
  static void ForEachField(Self& r, F&& f) {
    f("id", r.id);
    f("username", r.username);
    f("password", r.password);
    f("tokenl", r.tokenl);
    f("tokenr", r.tokenr);
    f("tokenw", r.tokenw);
    f("regdate", r.regdate);
    f("logdate", r.logdate);
  }
};

}  // namespace records
