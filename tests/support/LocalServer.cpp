/*
 * Runs a server process on a SQLite file or a PostgreSQL database and reaches it through the real
 * client, the admin command line and direct SQL. The constructor writes the settings file and then
 * uses Restart for the first start too, so a later start meets the same settings, database and
 * port. Direct queries end in DbScalar, which picks the database library by backend.
 */
#include "support/LocalServer.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <optional>
#include <thread>

#include "engine/Runtime.h"
#include "platform/HttpRemoteData.h"

namespace testing_support {

std::string BackendName(Backend backend) {
  return backend == Backend::Sqlite ? "Sqlite" : "Postgres";
}

LocalServer::LocalServer(const std::string& binary, const std::string& settings, Backend backend,
                         const std::string& sharedDb)
    : binary_(binary), backend_(backend), db_(dir_.File("corvex.db")) {
  std::ofstream toml(dir_.File("corvex.toml"));
  toml << settings;
  if (backend == Backend::Postgres) {
    PostgresServer* pg = PostgresServer::Shared(&unavailable_);
    // Leaves started_ false and the reason in unavailable_.
    if (!pg) return;
    db_ = sharedDb.empty() ? pg->NewDatabase() : sharedDb;
    // The leading newline keeps this key on a line of its own when the given settings do not end
    // in one.
    toml << "\nserver_outbox = \"" << outbox() << "\"\n";
  }
  // Flushes the settings to disk before the server reads them; the destructor would do so only
  // after the start.
  toml.close();
  started_ = Restart();
}

bool LocalServer::Restart() {
  // Back on the port it had, so clients that know the address find it again.
  std::string listen = "127.0.0.1:" + std::to_string(port_);
  if (!process_.Start(binary_,
                      {"--config", dir_.File("corvex.toml"), "--db", db(), "--listen", listen}))
    return false;
  port_ = process_.port();
  return true;
}

bool RegisterAccount(const platform::RemoteDataSettings& server, const std::string& username,
                     const std::string& password) {
  // Declared before the client, so a runtime made here outlives it. One that is already live is
  // used instead.
  std::optional<engine::Runtime> own;
  if (!engine::Runtime::Current()) own.emplace();
  platform::HttpRemoteData client(server);
  std::optional<bool> made;
  client.Register(username, password, [&](bool ok) { made = ok; });
  // `made` stays empty until the callback runs, which the loop waits for by stepping the runtime.
  // A refusal and 20 seconds without an answer both return false.
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!made && std::chrono::steady_clock::now() < end) {
    engine::Runtime::Current()->Step(1.0 / 60);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return made.value_or(false);
}

platform::RemoteDataSettings LocalServer::ClientSettings() const {
  return {url(), "CRVX", "devkey0123456789devkey0123456789", "devsecret0123456"};
}

// The shell splits `words` into arguments, so a value with spaces needs its own quotes. Error
// output is mixed into the result.
std::string LocalServer::Admin(const std::string& words, int* status) const {
  // The words come from the test itself; the paths are those of our own temporary folder.
  std::string command = "'" + binary_ + "' admin --config '" + dir_.File("corvex.toml") +
                        "' --db '" + db() + "' " + words + " 2>&1";
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int rc = pclose(p);
  // pclose gives a wait status, not an exit code; -1 stands for a command that did not exit
  // normally.
  if (status) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

std::string LocalServer::PlayerField(const std::string& username, const std::string& column) const {
  // Both come from the test itself.
  return Scalar("SELECT p." + column +
                " FROM player p JOIN users u ON u.id = p.user_id WHERE u.username = '" + username +
                "'");
}

void LocalServer::Exec(const std::string& sql) const {
  // On SQLite only the first statement in `sql` runs, since prepare compiles no further;
  // PostgreSQL runs them all.
  Scalar(sql);
}

std::string LocalServer::Scalar(const std::string& sql) const {
  return DbScalar(backend_, db_, sql);
}

std::string DbScalar(Backend backend, const std::string& database, const std::string& sql) {
  if (backend == Backend::Postgres) return PostgresServer::Scalar(database, sql);
  sqlite3* db = nullptr;
  std::string value;
  EXPECT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
  sqlite3_busy_timeout(db, 5000);
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  int rc = sqlite3_step(stmt);
  // Statements without rows, such as an UPDATE, finish with SQLITE_DONE at the first step.
  EXPECT_TRUE(rc == SQLITE_ROW || rc == SQLITE_DONE) << sqlite3_errmsg(db);
  if (rc == SQLITE_ROW && sqlite3_column_text(stmt, 0))
    value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return value;
}

std::vector<std::string> LocalServer::OutboxLines() const {
  std::vector<std::string> lines;
  std::ifstream in(outbox());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace testing_support
