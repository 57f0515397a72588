/*
 * Sets up and drives one PostgreSQL server per test program, using initdb and pg_ctl through the
 * shell and libpq for SQL. Shared does the setup once, and a failed step leaves a reason that
 * keeps the later tools from running. Stopping and starting leave the data folder in place, so a
 * server started again has the same databases.
 */
#include "support/PostgresServer.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/Balancer.h"

namespace testing_support {
namespace {

std::string BinDir() {
  const char* env = std::getenv("CORVEX_PG_BIN");
  return env ? env : "/usr/lib/postgresql/15/bin";
}

}  // namespace

// The outcome of the first call is kept, a failure too: later calls return the same null pointer
// and reason without another try. The static pointer stops the server when the program ends.
PostgresServer* PostgresServer::Shared(std::string* why) {
  static std::unique_ptr<PostgresServer> server;
  static std::string reason;
  static bool tried = false;
  if (!tried) {
    tried = true;
    std::unique_ptr<PostgresServer> s(new PostgresServer);
    s->bin_ = BinDir();
    if (!std::filesystem::exists(s->bin_ + "/initdb") ||
        !std::filesystem::exists(s->bin_ + "/pg_ctl")) {
      reason = "PostgreSQL 15 binaries not found in " + s->bin_ +
               " (install postgresql-15, or set CORVEX_PG_BIN)";
    } else {
      // PostgreSQL refuses to run as root; then the folder goes to the postgres user.
      if (geteuid() == 0) {
        passwd* pg = getpwnam("postgres");
        if (pg) std::filesystem::permissions(s->dir_.path(), std::filesystem::perms::all);
        // initdb creates the data folder in here as the postgres user, and the server puts its
        // socket here, so that user must own the folder.
        if (!pg || chown(s->dir_.path().c_str(), pg->pw_uid, pg->pw_gid) != 0)
          reason = "running as root and there is no postgres user to run PostgreSQL as";
      }
      if (reason.empty() &&
          s->Run("initdb", "-D '" + s->dir_.File("data") +
                               "' -U corvex --auth=trust -E UTF8 --no-sync --no-instructions") != 0)
        reason = "initdb failed";
      s->port_ = FreeLoopbackPort();
      if (reason.empty() && !s->Start()) reason = "the PostgreSQL server did not start";
    }
    // On failure `s` is destroyed here instead, and its destructor still runs a stop, whose exit
    // code is ignored.
    if (reason.empty()) server = std::move(s);
  }
  if (why) *why = reason;
  return server.get();
}

PostgresServer::~PostgresServer() {
  StopImmediately();
}

int PostgresServer::Run(const std::string& program, const std::string& args) const {
  // Both branches open the quote that closes after the program's path. `args` is raw shell text,
  // so callers quote their own paths. Each run of a program overwrites its earlier output file.
  std::string command = (geteuid() == 0 ? "runuser -u postgres -- '" : "'") + bin_ + "/" + program +
                        "' " + args + " > '" + dir_.File(program + ".out") + "' 2>&1";
  int rc = std::system(command.c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

bool PostgresServer::Start() {
  // Loopback only, sockets in our own folder. Commits are durable, as in production and as the
  // durability tests need: said outright, so a changed default of the machine's cannot weaken it.
  std::string options = "-h 127.0.0.1 -p " + std::to_string(port_) + " -k '" +
                        dir_.path().string() +
                        "' -c max_connections=300 -c fsync=on -c synchronous_commit=on"
                        " -c full_page_writes=on";
  // With -w, pg_ctl returns only once the server is ready or 60 seconds have passed, so true means
  // that clients can connect.
  return Run("pg_ctl", "-D '" + dir_.File("data") + "' -l '" + dir_.File("server.log") +
                           "' -w -t 60 -o \"" + options + "\" start") == 0;
}

void PostgresServer::StopImmediately() {
  // Immediate mode skips the shutdown checkpoint, so the next start has to recover from the
  // write-ahead log.
  Run("pg_ctl", "-D '" + dir_.File("data") + "' -m immediate -w stop");
}

std::string PostgresServer::NewDatabase() {
  // Process 4711 gets corvex_4711_1, then corvex_4711_2. The statement runs in the "postgres"
  // database, as the new one does not exist yet.
  std::string name = "corvex_" + std::to_string(getpid()) + "_" + std::to_string(++databases_);
  std::string base = "postgresql://corvex@127.0.0.1:" + std::to_string(port_) + "/";
  Scalar(base + "postgres", "CREATE DATABASE " + name);
  return base + name;
}

std::string PostgresServer::Scalar(const std::string& url, const std::string& sql) {
  PGconn* conn = PQconnectdb(url.c_str());
  std::string value;
  if (PQstatus(conn) != CONNECTION_OK) {
    ADD_FAILURE() << PQerrorMessage(conn);
  } else {
    PGresult* res = PQexec(conn, sql.c_str());
    ExecStatusType st = PQresultStatus(res);
    // COMMAND_OK is the success of a statement that returns no rows; it leaves the value "".
    if (st != PGRES_TUPLES_OK && st != PGRES_COMMAND_OK)
      ADD_FAILURE() << sql << ": " << PQresultErrorMessage(res);
    else if (st == PGRES_TUPLES_OK && PQntuples(res) > 0 && PQnfields(res) > 0)
      value = PQgetvalue(res, 0, 0);
    PQclear(res);
  }
  // Needed after a failed connection as well, since libpq still allocates the object.
  PQfinish(conn);
  return value;
}

}  // namespace testing_support
