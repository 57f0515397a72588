// The server's verifier with real workers: it pays only what a replay of the log under the
// ticket's setup says, refuses what does not fit the ticket, and survives workers that crash,
// hang or answer nonsense, several callers at once.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <future>
#include <string>
#include <vector>

#include "replay/MatchLog.h"
#include "server/books/ReplayVerifier.h"
#include "server/books/VerifierByBuild.h"
#include "support/ReplayPlay.h"
#include "support/TempDir.h"

namespace {

using server::ReplayVerifier;
using server::VerifiedMatch;
using Kind = server::VerifiedMatch::Kind;

replay::MatchSetup Ticket(std::uint64_t seed) {
  replay::MatchSetup s;
  s.seed = seed;
  s.game = replay::Game::Dunk;
  s.mode = replay::Mode::Staked;
  s.stake = 50;
  return s;
}

// A won and a lost dunk match of the aiming player, recorded once for every test here.
struct Matches {
  replay::MatchSetup wonTicket, lostTicket;
  replay_test::Recording won, lost;
};

const Matches& Recorded() {
  static const Matches m = [] {
    Matches out;
    bool haveWon = false, haveLost = false;
    for (std::uint64_t seed = 1; seed < 60 && !(haveWon && haveLost); ++seed) {
      replay_test::Recording r = replay_test::Record(Ticket(seed), replay_test::PlayDunk);
      if (r.outcome == replay::Outcome::Win && !haveWon) {
        out.wonTicket = Ticket(seed);
        out.won = std::move(r);
        haveWon = true;
      } else if (r.outcome == replay::Outcome::Loss && !haveLost) {
        out.lostTicket = Ticket(seed);
        out.lost = std::move(r);
        haveLost = true;
      }
    }
    EXPECT_TRUE(haveWon && haveLost) << "the aiming player both won and lost a match";
    return out;
  }();
  return m;
}

ReplayVerifier::Options Real(int workers = 2) {
  return {CORVEX_VERIFY_BIN, workers, 30};
}

TEST(ReplayVerifier, PaysWhatTheReplaySaysAndRefusesWhatDoesNotFitTheTicket) {
  const Matches& m = Recorded();
  ReplayVerifier verifier(Real());
  const VerifiedMatch won = verifier.Verify(m.wonTicket, m.won.log);
  EXPECT_EQ(won.kind, Kind::Win) << won.reason;
  EXPECT_EQ(won.score, m.won.score);
  EXPECT_DOUBLE_EQ(won.gameSeconds, replay::DecodeLog(m.won.log).log->GameSeconds());
  EXPECT_EQ(verifier.Verify(m.lostTicket, m.lost.log).kind, Kind::Loss);

  replay::MatchLog cut = *replay::DecodeLog(m.won.log).log;
  cut.frames.resize(cut.frames.size() / 2);
  const VerifiedMatch unfinished = verifier.Verify(m.wonTicket, replay::EncodeLog(cut));
  EXPECT_EQ(unfinished.kind, Kind::Loss);
  EXPECT_EQ(unfinished.reason, "the log ends before the match did");

  struct Refusal {
    const char* name;
    replay::MatchSetup ticket;
    std::string log;
    std::string reason;
  };
  replay::MatchSetup otherSeed = m.wonTicket, otherStake = m.wonTicket, easier = m.wonTicket;
  ++otherSeed.seed;
  otherStake.stake = 500;
  easier.hardsit = true;  // the ticket was hard; the log claims otherwise
  replay::MatchSetup newer = m.wonTicket;
  newer.version = replay::kGameVersion + 1;
  const std::string version = std::to_string(replay::kGameVersion);
  const Refusal refusals[] = {
      {"another ticket's log", otherSeed, m.won.log, "the log was not recorded under this ticket"},
      {"another stake", otherStake, m.won.log, "the log was not recorded under this ticket"},
      {"other flags", easier, m.won.log, "the log was not recorded under this ticket"},
      {"another game version", newer, m.won.log,
       "recorded with game version " + version + ", this server replays version " + version},
      {"garbage", m.wonTicket, "not a log", "the log is truncated"},
      {"a cut log", m.wonTicket, m.won.log.substr(0, m.won.log.size() - 1), "the log is truncated"},
  };
  for (const Refusal& r : refusals) {
    const VerifiedMatch v = verifier.Verify(r.ticket, r.log);
    EXPECT_EQ(v.kind, Kind::Refused) << r.name;
    EXPECT_EQ(v.reason, r.reason) << r.name;
  }
}

// A worker program written for the test: a shell script in `dir`.
std::string Script(const testing_support::TempDir& dir, const std::string& name,
                   const std::string& body) {
  const std::string path = dir.File(name);
  std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
  ::chmod(path.c_str(), 0700);
  return path;
}

TEST(ReplayVerifier, AWorkerThatCrashesHangsOrBabblesIsRefusedAndReplaced) {
  const Matches& m = Recorded();
  testing_support::TempDir dir;
  const std::string starts = dir.File("starts");
  struct Fault {
    const char* name;
    std::string firstStart;  // what the worker does the first time it is started
  };
  const Fault faults[] = {
      {"crashes", "kill -SEGV $$"},
      {"hangs", "exec sleep 60"},
      {"babbles",
       "head -c 4 >/dev/null; printf '\\377\\377\\377\\377\\377\\377\\377\\377\\377\\377"
       "\\377'; exec sleep 60"},
      {"exits at once", "exit 0"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    std::remove(starts.c_str());
    // The first start misbehaves; every later one is the real worker.
    const std::string worker =
        Script(dir, "worker",
               "if [ ! -e '" + starts + "' ]; then touch '" + starts + "'; " + f.firstStart +
                   "; fi\nexec '" CORVEX_VERIFY_BIN "'");
    ReplayVerifier verifier({worker, 1, 2});
    const VerifiedMatch failed = verifier.Verify(m.wonTicket, m.won.log);
    EXPECT_EQ(failed.kind, Kind::Refused);
    EXPECT_EQ(failed.reason, "the replay failed or took too long");
    const VerifiedMatch again = verifier.Verify(m.wonTicket, m.won.log);
    EXPECT_EQ(again.kind, Kind::Win) << again.reason;
  }
  ReplayVerifier missing({dir.File("no-such-worker"), 1, 2});
  EXPECT_EQ(missing.Verify(m.wonTicket, m.won.log).reason, "no verifier worker could be started");
}

TEST(ReplayVerifier, SeveralCallersShareThePool) {
  const Matches& m = Recorded();
  ReplayVerifier verifier(Real(2));
  std::vector<std::future<VerifiedMatch>> calls;
  for (int i = 0; i < 8; ++i)
    calls.push_back(std::async(std::launch::async, [&, i] {
      return i % 2 ? verifier.Verify(m.lostTicket, m.lost.log)
                   : verifier.Verify(m.wonTicket, m.won.log);
    }));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(calls[i].get().kind, i % 2 ? Kind::Loss : Kind::Win) << i;
}

// A browser's ticket (its version marked as the WebAssembly build's) goes to the browser build's
// verifier; the native one, and a native worker however it is reached, refuse such a log, so a
// match is only ever paid on a replay by the build that played it.
TEST(ReplayVerifier, ALogIsReplayedOnlyByTheBuildThatPlayedIt) {
  const Matches& m = Recorded();
  replay::MatchLog browserLog = *replay::DecodeLog(m.won.log).log;
  browserLog.setup.version |= replay::kWebBuild;
  const std::string browserBytes = replay::EncodeLog(browserLog);
  replay::MatchSetup browserTicket = m.wonTicket;
  browserTicket.version |= replay::kWebBuild;

  ReplayVerifier native(Real());
  ReplayVerifier::Options nativeWorkerAsWeb = Real();
  nativeWorkerAsWeb.version = replay::kGameVersion | replay::kWebBuild;
  ReplayVerifier misconfigured(nativeWorkerAsWeb);
  ReplayVerifier::Options missing = Real();
  missing.worker = "/nonexistent/corvex-verify-web";
  missing.version = nativeWorkerAsWeb.version;
  ReplayVerifier absent(missing);

  EXPECT_EQ(native.Verify(browserTicket, browserBytes).kind, Kind::Refused);
  EXPECT_EQ(native.Verify(m.wonTicket, browserBytes).kind, Kind::Refused);
  const VerifiedMatch wrongWorker = misconfigured.Verify(browserTicket, browserBytes);
  EXPECT_EQ(wrongWorker.kind, Kind::Refused);
  EXPECT_NE(wrongWorker.reason.find("recorded with game version"), std::string::npos)
      << wrongWorker.reason;

  // Routed by the ticket: native tickets to the native verifier (paid), browser tickets to the
  // browser's (here without its worker: refused, never paid).
  server::VerifierByBuild byBuild(native, absent);
  EXPECT_EQ(byBuild.Verify(m.wonTicket, m.won.log).kind, Kind::Win);
  const VerifiedMatch unverified = byBuild.Verify(browserTicket, browserBytes);
  EXPECT_EQ(unverified.kind, Kind::Refused);
  EXPECT_EQ(unverified.reason, "no verifier worker could be started");
  EXPECT_EQ(byBuild.Verify(browserTicket, m.won.log).kind, Kind::Refused);
  // So a server without the browser's worker says so before a browser ticket takes a stake.
  EXPECT_TRUE(byBuild.Replays(replay::kGameVersion));
  EXPECT_FALSE(byBuild.Replays(browserTicket.version));
  EXPECT_TRUE(server::VerifierByBuild(native, misconfigured).Replays(browserTicket.version));
}

}  // namespace
