/*
 * Runs a server::Service on a background thread of the test's process and answers its match
 * verification from the log's text. Construction completes the settings and starts the service; a
 * restart stops it and starts a new one from the same settings, which by then hold the real port.
 * Operator commands and SQL go to the database directly, not through the service.
 */
#include "BankServer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "server/Admin.h"
#include "server/storage/Storage.h"
#include "support/PostgresServer.h"

namespace server_tests {

server::VerifiedMatch ScriptedVerifier::Verify(const replay::MatchSetup& setup,
                                               std::string_view log) {
  {
    // Guards the list against a test calling setups() meanwhile; the parsing below uses locals and
    // needs no lock.
    std::lock_guard<std::mutex> lock(mutex_);
    setups_.push_back(setup);
  }
  std::istringstream words{std::string(log)};
  std::string outcome;
  server::VerifiedMatch v;
  words >> outcome >> v.score >> v.gameSeconds;
  // "win 1200 90" gives a Win with score 1200 and 90 seconds; "win 1200" lacks a number, so it is
  // refused with that text as the reason.
  if (words && (outcome == "win" || outcome == "loss")) {
    v.kind =
        outcome == "win" ? server::VerifiedMatch::Kind::Win : server::VerifiedMatch::Kind::Loss;
    return v;
  }
  return {server::VerifiedMatch::Kind::Refused, 0, 0, std::string(log)};
}

std::vector<replay::MatchSetup> ScriptedVerifier::setups() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return setups_;
}

BankServer::BankServer(testing_support::Backend backend, server::ServerSettings settings)
    : backend_(backend), settings_(std::move(settings)) {
  settings_.db = dir_.File("corvex.db");
  settings_.outbox = dir_.File("corvex.outbox");
  settings_.host = "127.0.0.1";
  settings_.port = 0;
  settings_.hashMemoryKib = 64;
  settings_.hashIterations = 1;
  if (backend == testing_support::Backend::Postgres) {
    testing_support::PostgresServer* pg = testing_support::PostgresServer::Shared(&unavailable_);
    // Leaves service_ null, so started() is false.
    if (!pg) return;
    settings_.db = pg->NewDatabase();
  }
  Start();
}

BankServer::~BankServer() {
  Stop();
}

bool BankServer::Start() {
  settings_.Validate();
  service_ = std::make_unique<server::Service>(settings_, verifier_);
  const int port = service_->Listen();
  if (port < 0) {
    service_.reset();
    return false;
  }
  settings_.port = port;  // a restart comes back on it
  // The thread uses service_, so the pointer must stay set until the thread is joined.
  thread_ = std::thread([this] { service_->Serve(); });
  return true;
}

void BankServer::Stop() {
  // Without a service there is no thread to join, so a repeated Stop or one after a failed Start
  // does nothing.
  if (!service_) return;
  service_->Stop();
  thread_.join();
  service_.reset();
}

bool BankServer::Restart() {
  Stop();
  return Start();
}

std::string BankServer::Admin(const std::string& words, int* status) const {
  // Splits on whitespace only: quotes stay part of a word, and an argument cannot contain a space.
  std::istringstream split(words);
  std::vector<std::string> args;
  for (std::string w; split >> w;) args.push_back(w);
  std::ostringstream out;
  auto storage = server::Storage::Open(settings_.db, settings_.durability);
  const int rc = server::Admin(*storage, settings_.shop, out, out).Run(args);
  if (status) *status = rc;
  return out.str();
}

std::string BankServer::Scalar(const std::string& sql) const {
  return testing_support::DbScalar(backend_, settings_.db, sql);
}

}  // namespace server_tests
