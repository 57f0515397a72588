// scripts/cluster run as an operator runs it from a terminal: started in a process group of its
// own from a folder that only its user can enter, given a settings file by a relative path, and
// stopped with Ctrl+C (SIGINT to the whole group, as a terminal sends it).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/AppProcess.h"
#include "support/TempDir.h"

namespace fs = std::filesystem;

namespace {

const char* const kPgBin = "/usr/lib/postgresql/15/bin";

// Starts the cluster with these arguments in the current folder, checks the balancer answers,
// runs `check` (a bash snippet; $log is the cluster's output so far), presses Ctrl+C and prints
// "exit=N" with the cluster's exit status, then its whole output.
std::string ClusterRun(const std::string& args, const std::string& check) {
  return "set -m\n"  // job control: the cluster gets a process group of its own
         "log=$PWD/cluster.log\n"
         "'" CORVEX_SOURCE_DIR "/scripts/cluster' " +
         args +
         " >\"$log\" 2>&1 &\n"
         "pid=$!\n"
         "for _ in $(seq 1 600); do grep -q 'listening on' \"$log\" && break; sleep 0.1; done\n"
         "port=$(sed -n 's/.*service_url = http:\\/\\/127.0.0.1:\\([0-9]*\\).*/\\1/p' \"$log\")\n"
         "curl -fsS \"http://127.0.0.1:$port/v1/health\" && echo\n" +
         check +
         "kill -INT -- -$pid\n"
         "wait $pid; echo \"exit=$?\"\n"
         "d=$(grep -o '/tmp/corvex-cluster-[A-Za-z0-9]*' \"$log\" | head -1)\n"
         "[ -n \"$d\" ] && [ -e \"$d\" ] && echo 'folder left behind'\n"
         "cat \"$log\"\n";
}

}  // namespace

TEST(ClusterScript, CtrlCStopsEverythingWithExitZero) {
  struct Case {
    const char* name;
    const char* args;
    const char* check;
    bool needsPostgres;
  } const cases[] = {
      {"SQLite behind the balancer", "--sqlite --clean --config settings.toml", "", false},
      // Only the password in the cluster's own pgpass file lets anyone in.
      {"PostgreSQL", "--instances 1 --clean --config settings.toml",
       "pg=$(sed -n 's/.*postgresql:\\/\\/corvex@127.0.0.1:\\([0-9]*\\)\\/.*/\\1/p' \"$log\")\n"
       "env -u PGPASSFILE -u PGPASSWORD HOME=/nonexistent /usr/lib/postgresql/15/bin/psql -w "
       "-h 127.0.0.1 -p \"$pg\" -U corvex -c 'SELECT 1' corvex >/dev/null 2>&1 "
       "&& echo 'no password needed'\n"
       "pass=$(sed -n 's/.*PGPASSFILE=\\([^)]*\\)).*/\\1/p' \"$log\")\n"
       "PGPASSFILE=$pass /usr/lib/postgresql/15/bin/psql -w -h 127.0.0.1 -p \"$pg\" -U corvex "
       "-tA -c 'SELECT count(*) >= 0 FROM player' corvex\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsPostgres && !fs::exists(std::string(kPgBin) + "/initdb"))
      GTEST_SKIP() << "PostgreSQL 15 is not installed";
    testing_support::TempDir work;  // mode 0700: the postgres user cannot enter it
    std::ofstream(work.File("settings.toml")) << "server_threads = 4\n";
    auto run = testing_support::RunProgram(
        {"bash", "-c", "cd '" + work.path().string() + "'\n" + ClusterRun(c.args, c.check)}, 240,
        {std::string("CORVEX_SERVER_BIN=") + CORVEX_SERVER_BIN});
    EXPECT_NE(run.output.find("{\"ok\":true}"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("exit=0"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("cluster: stopped"), std::string::npos) << run.output;
    for (const char* wrong : {"ended by itself", "could not change directory", "no password needed",
                              "folder left behind"})
      EXPECT_EQ(run.output.find(wrong), std::string::npos) << wrong << "\n" << run.output;
    if (c.needsPostgres) {
      EXPECT_NE(run.output.find("\nt\n"), std::string::npos) << run.output;
    }
  }
}

TEST(ClusterScript, AChosenFolderKeepsTheDatabaseForTheNextRunUntilClean) {
  testing_support::TempDir work;
  const std::string run =
      "set -m\n"
      "d=$PWD/kept\n"
      "start() {\n"
      "  '" CORVEX_SOURCE_DIR
      "/scripts/cluster' --sqlite --dir \"$d\" $1 >\"$PWD/run.log\" 2>&1 &\n"
      "  pid=$!\n"
      "  for _ in $(seq 1 600); do grep -q 'listening on' \"$PWD/run.log\" && break; sleep 0.1; "
      "done\n"
      "  port=$(sed -n 's/.*service_url = http:\\/\\/127.0.0.1:\\([0-9]*\\).*/\\1/p' "
      "\"$PWD/run.log\")\n"
      "}\n"
      "stop() { kill -INT -- -$pid; wait $pid; echo \"exit=$?\"; cat \"$PWD/run.log\"; }\n"
      "call() {\n"
      "  curl -s -o /dev/null -w \"$1=%{http_code}\\n\" -H 'X-Corvex-App: CRVX' "
      "-H 'X-Corvex-Key: devkey0123456789devkey0123456789' -H 'X-Corvex-Secret: "
      "devsecret0123456' -H 'Content-Type: application/json' "
      "-d '{\"username\":\"09120000001\",\"password\":\"secret1\"}' "
      "\"http://127.0.0.1:$port/v1/accounts/$1\"\n"
      "}\n"
      "start ''\n"
      "call register\n"
      "stop\n"
      "[ -f \"$d/corvex.db\" ] && echo 'database kept'\n"
      "start --clean\n"
      "call login\n"
      "stop\n"
      "[ -e \"$d\" ] || echo 'folder removed'\n";
  auto result =
      testing_support::RunProgram({"bash", "-c", "cd '" + work.path().string() + "'\n" + run}, 240,
                                  {std::string("CORVEX_SERVER_BIN=") + CORVEX_SERVER_BIN});
  for (const char* expected : {"register=201", "database kept", "login=200", "folder removed",
                               "the database and logs stay in"})
    EXPECT_NE(result.output.find(expected), std::string::npos) << expected << "\n" << result.output;
  // Both runs stopped on Ctrl+C with exit status 0.
  const size_t first = result.output.find("exit=0");
  ASSERT_NE(first, std::string::npos) << result.output;
  EXPECT_NE(result.output.find("exit=0", first + 1), std::string::npos) << result.output;
  EXPECT_EQ(result.output.find("ended by itself"), std::string::npos) << result.output;
}
