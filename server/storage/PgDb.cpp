#include "PgDb.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <cstdlib>
#include <vector>

#include "DbError.h"

namespace server {
namespace {

constexpr Oid kByteaOid = 17;

// SQLSTATE classes onto the result codes callers already know (see DbError).
DbError Error(PGconn* conn, const PGresult* res) {
  std::string message = "postgresql: ";
  message += res ? PQresultErrorMessage(res) : PQerrorMessage(conn);
  while (!message.empty() && message.back() == '\n') message.pop_back();
  const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
  std::string code = state ? state : "";
  if (code == "40001" || code == "40P01") return DbError(SQLITE_BUSY, message, true);
  if (code.rfind("23", 0) == 0) return DbError(SQLITE_CONSTRAINT, message);
  // A lost or refused connection (class 08, an administrator's shutdown 57P, or no result at
  // all), or a statement stopped when its request's time ran out (57014; the transaction is
  // then rolled back): the request may be tried again later.
  if (PQstatus(conn) != CONNECTION_OK || code.rfind("08", 0) == 0 || code.rfind("57P", 0) == 0 ||
      code == "57014")
    return DbError(SQLITE_BUSY, message);
  return DbError(SQLITE_ERROR, message);
}

// Throws (freeing the result) unless the command succeeded.
void CheckResult(PGconn* conn, PGresult* res) {
  ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    DbError e = Error(conn, res);
    PQclear(res);
    throw e;
  }
}

void CheckAndClear(PGconn* conn, PGresult* res) {
  CheckResult(conn, res);
  PQclear(res);
}

// `?` outside quotes becomes $1, $2, ...; returns the number of parameters.
int Number(std::string_view sql, std::string& out) {
  int n = 0;
  char quote = 0;
  for (char c : sql) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (c == '?') {
      out += "$" + std::to_string(++n);
      continue;
    }
    out += c;
  }
  return n;
}

}  // namespace

class PgDb::Prepared : public PreparedStmt {
 public:
  Prepared(PGconn* conn, std::string name, int params)
      : conn_(conn),
        name_(std::move(name)),
        values_(static_cast<size_t>(params)),
        binary_(static_cast<size_t>(params), 0) {}
  ~Prepared() override { PQclear(res_); }

  void Bind(int i, int64_t value) override { Set(i, std::to_string(value), false); }
  void Bind(int i, std::string_view text) override { Set(i, std::string(text), false); }
  void BindBlob(int i, const void* data, size_t size) override {
    Set(i, std::string(static_cast<const char*>(data), size), true);
  }
  bool Step() override {
    if (!res_) {
      std::vector<const char*> values;
      std::vector<int> lengths, formats;
      for (size_t i = 0; i < values_.size(); ++i) {
        values.push_back(values_[i].c_str());
        lengths.push_back(static_cast<int>(values_[i].size()));
        formats.push_back(binary_[i]);
      }
      PGresult* res = PQexecPrepared(conn_, name_.c_str(), static_cast<int>(values.size()),
                                     values.data(), lengths.data(), formats.data(), 0);
      CheckResult(conn_, res);
      res_ = res;
      row_ = -1;
    }
    return ++row_ < PQntuples(res_);
  }
  int Changes() const override {
    const char* n = res_ ? PQcmdTuples(res_) : "";
    return *n ? std::atoi(n) : 0;
  }
  int64_t Int(int column) const override {
    return std::strtoll(PQgetvalue(res_, row_, column), nullptr, 10);
  }
  std::string Text(int column) const override {
    const char* v = PQgetvalue(res_, row_, column);
    if (PQftype(res_, column) != kByteaOid)
      return std::string(v, static_cast<size_t>(PQgetlength(res_, row_, column)));
    size_t size = 0;
    unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(v), &size);
    std::string out(reinterpret_cast<const char*>(bytes), size);
    PQfreemem(bytes);
    return out;
  }
  void Reset() override {
    PQclear(res_);
    res_ = nullptr;
    for (std::string& v : values_) v.clear();
  }

 private:
  void Set(int i, std::string value, bool binary) {
    size_t k = static_cast<size_t>(i - 1);
    if (i < 1 || k >= values_.size())
      throw DbError(SQLITE_RANGE, "postgresql: parameter " + std::to_string(i) + " out of range");
    values_[k] = std::move(value);
    binary_[k] = binary ? 1 : 0;
  }

  PGconn* conn_;
  std::string name_;
  std::vector<std::string> values_;
  std::vector<int> binary_;
  PGresult* res_ = nullptr;
  int row_ = -1;
};

PgDb::PgDb(const std::string& url) : conn_(PQconnectdb(url.c_str())) {
  if (PQstatus(conn_) != CONNECTION_OK) {
    DbError e = Error(conn_, nullptr);
    PQfinish(conn_);
    throw DbError(SQLITE_BUSY, e.what());
  }
  // Notices ("relation already exists, skipping") are not errors; keep them out of the log.
  PQsetNoticeProcessor(
      conn_, [](void*, const char*) {}, nullptr);
}

PgDb::~PgDb() {
  cache_.clear();
  PQfinish(conn_);
}

Stmt PgDb::Query(std::string_view sql) {
  auto it = cache_.find(sql);
  if (it == cache_.end()) {
    std::string text;
    int params = Number(sql, text);
    std::string name = "s" + std::to_string(cache_.size());
    CheckAndClear(conn_, PQprepare(conn_, name.c_str(), text.c_str(), 0, nullptr));
    it = cache_.emplace(std::string(sql), std::make_unique<Prepared>(conn_, name, params)).first;
  }
  return Stmt(it->second.get());
}

void PgDb::Exec(const std::string& sql) {
  CheckAndClear(conn_, PQexec(conn_, sql.c_str()));
}

void PgDb::Begin(Isolation level) {
  Exec(level == Isolation::Serializable ? "BEGIN ISOLATION LEVEL SERIALIZABLE"
                                        : "BEGIN ISOLATION LEVEL READ COMMITTED");
}

bool PgDb::healthy() const {
  return PQstatus(conn_) == CONNECTION_OK;
}

}  // namespace server
