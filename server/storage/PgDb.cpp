#include "PgDb.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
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
  Prepared(PgDb& db, std::string name, int params)
      : db_(db),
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
    if (!res_) Adopt(db_.Run(this, {}));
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

  /// Takes a result of this statement, as if it had just run.
  void Adopt(PGresult* res) {
    PQclear(res_);
    res_ = res;
    row_ = -1;
  }
  /// Runs the statement with its bindings and waits for its result (unchecked).
  PGresult* Exec() {
    Params p(*this);
    return PQexecPrepared(db_.conn_, name_.c_str(), p.count(), p.values.data(), p.lengths.data(),
                          p.formats.data(), 0);
  }
  /// Queues the statement with its bindings in the pipeline; false when it could not be queued.
  bool Send() {
    Params p(*this);
    return PQsendQueryPrepared(db_.conn_, name_.c_str(), p.count(), p.values.data(),
                               p.lengths.data(), p.formats.data(), 0) == 1;
  }

 private:
  struct Params {
    explicit Params(const Prepared& s) {
      for (size_t i = 0; i < s.values_.size(); ++i) {
        values.push_back(s.values_[i].c_str());
        lengths.push_back(static_cast<int>(s.values_[i].size()));
        formats.push_back(s.binary_[i]);
      }
    }
    int count() const { return static_cast<int>(values.size()); }
    std::vector<const char*> values;
    std::vector<int> lengths, formats;
  };

  void Set(int i, std::string value, bool binary) {
    size_t k = static_cast<size_t>(i - 1);
    if (i < 1 || k >= values_.size())
      throw DbError(SQLITE_RANGE, "postgresql: parameter " + std::to_string(i) + " out of range");
    values_[k] = std::move(value);
    binary_[k] = binary ? 1 : 0;
  }

  PgDb& db_;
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

PgDb::Prepared& PgDb::Prepare(std::string_view sql, std::string key) {
  auto it = cache_.find(key);
  if (it == cache_.end()) {
    std::string text;
    int params = Number(sql, text);
    std::string name = "s" + std::to_string(cache_.size());
    CheckAndClear(conn_, PQprepare(conn_, name.c_str(), text.c_str(), 0, nullptr));
    it = cache_.emplace(std::move(key), std::make_unique<Prepared>(*this, name, params)).first;
  }
  return *it->second;
}

Stmt PgDb::Query(std::string_view sql) {
  return Stmt(&Prepare(sql, std::string(sql)));
}

void PgDb::Exec(const std::string& sql) {
  CheckAndClear(conn_, Run(nullptr, sql));
}

void PgDb::Begin(Isolation level) {
  Defer(level == Isolation::Serializable ? "BEGIN ISOLATION LEVEL SERIALIZABLE"
                                         : "BEGIN ISOLATION LEVEL READ COMMITTED");
}

bool PgDb::healthy() const {
  return !broken_ && PQstatus(conn_) == CONNECTION_OK;
}

void PgDb::Defer(std::string sql) {
  waiting_.push_back({std::move(sql), nullptr, {}, {}});
}

void PgDb::Ahead(std::string_view sql, std::function<void(Stmt&)> bind,
                 std::function<void(Stmt&)> check) {
  // A statement of its own, so that the job's statements never share its bindings.
  waiting_.push_back(
      {{}, &Prepare(sql, "ahead " + std::string(sql)), std::move(bind), std::move(check)});
}

void PgDb::Drop() {
  waiting_.clear();
}

PGresult* PgDb::Run(Prepared* last, const std::string& command) {
  const bool allText = std::all_of(waiting_.begin(), waiting_.end(),
                                   [](const Waiting& w) { return w.stmt == nullptr; });
  if (!last && allText) {
    // One simple query, which may hold several statements (a pipeline carries one each).
    std::string text;
    for (const Waiting& w : waiting_) text += w.command + "; ";
    waiting_.clear();
    PGresult* res = PQexec(conn_, (text + command).c_str());
    CheckResult(conn_, res);
    return res;
  }
  if (waiting_.empty()) {
    PGresult* res = last->Exec();
    CheckResult(conn_, res);
    return res;
  }
  std::vector<Waiting> sent = std::move(waiting_);
  waiting_.clear();
  sent.push_back({command, last, {}, {}});
  using Owned = std::unique_ptr<PGresult, decltype(&PQclear)>;
  auto lost = [&]() -> DbError {
    // Whatever was or was not run, this connection cannot be trusted with the next request.
    broken_ = true;
    return Error(conn_, nullptr);
  };
  if (PQenterPipelineMode(conn_) != 1) throw lost();
  // The statements asked for ahead keep their bindings until their checks have run.
  std::vector<std::unique_ptr<Stmt>> bound;
  for (const Waiting& w : sent) {
    if (w.bind) {
      bound.push_back(std::make_unique<Stmt>(w.stmt));
      w.bind(*bound.back());
    }
    bool queued = w.stmt ? w.stmt->Send()
                         : PQsendQueryParams(conn_, w.command.c_str(), 0, nullptr, nullptr, nullptr,
                                             nullptr, 0) == 1;
    if (!queued) throw lost();
  }
  if (PQpipelineSync(conn_) != 1) throw lost();
  // Each command's result, then a null; after them all, the sync point's.
  std::vector<Owned> results;
  for (size_t i = 0; i < sent.size(); ++i) {
    results.emplace_back(PQgetResult(conn_), &PQclear);
    if (!results.back()) throw lost();
    while (PGresult* more = PQgetResult(conn_)) PQclear(more);
  }
  Owned sync(PQgetResult(conn_), &PQclear);
  if (!sync || PQresultStatus(sync.get()) != PGRES_PIPELINE_SYNC || PQexitPipelineMode(conn_) != 1)
    throw lost();
  // The first failure is the one to report: the commands after it were skipped.
  for (Owned& r : results) {
    ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) throw Error(conn_, r.get());
  }
  for (size_t i = 0, b = 0; i + 1 < sent.size(); ++i) {
    if (!sent[i].bind) continue;
    sent[i].stmt->Adopt(results[i].release());
    sent[i].check(*bound[b++]);
  }
  return results.back().release();
}

}  // namespace server
