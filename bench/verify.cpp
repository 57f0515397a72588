// Verification speed: matches verified per second on one core, for each game, with the log
// recorded once from a scripted player. Three runs per match, from the bare game to the
// server's path:
//   Bare:    the match replayed from an already decoded log (the game code alone);
//   Decoded: the worker's whole job on the log's bytes (decode, bounds, replay);
//   Pool:    the server's ReplayVerifier with one corvex-verify worker (socket pair and worker).
// "Dunk60" is a staked dunk match whose five goals are spread over a minute of play.
#include <benchmark/benchmark.h>

#include <random>
#include <string>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "replay/MatchLog.h"
#include "server/books/ReplayVerifier.h"
#include "shell/VerifyWorker.h"
#include "support/DunkAim.h"
#include "support/ReplayPlay.h"

namespace {

using replay::Game;
using replay::Mode;

// Five goals, one every eleven seconds or so: the win comes close to a minute into the match.
void PlayDunkForAMinute(shell::SceneDriver& driver) {
  std::mt19937 hand(7);
  for (int i = 0; i < 12 && replay::CurrentMatch()->outcome() == replay::Outcome::Playing; ++i) {
    driver.Wait(8);
    testing_support::ThrowAtNext(driver, {}, hand);
  }
}

struct Recorded {
  const char* name;
  replay::MatchSetup setup;
  std::string log;
  replay::MatchLog decoded;
};

Recorded Record(const char* name, Game game, Mode mode, std::int32_t stake,
                const replay_test::Player& play, std::uint64_t seed) {
  engine::LogSinks::SetStderr(false);
  Recorded r;
  r.name = name;
  r.setup.seed = seed;
  r.setup.game = game;
  r.setup.mode = mode;
  r.setup.stake = stake;
  r.log = replay_test::Record(r.setup, play).log;
  r.decoded = *replay::DecodeLog(r.log).log;
  return r;
}

const Recorded& Match(int which) {
  static const Recorded matches[] = {
      Record("Dunk60", Game::Dunk, Mode::Staked, 50, PlayDunkForAMinute, 11),
      Record("Dunk", Game::Dunk, Mode::Staked, 50, replay_test::PlayDunk, 11),
      Record("King", Game::King, Mode::King, 2, replay_test::PlayDunk, 11),
      Record("Tower", Game::Tower, Mode::Staked, 20, replay_test::PlayTower, 11),
      Record("Stack", Game::Stack, Mode::Staked, 10, replay_test::PlayStack, 11),
  };
  return matches[which];
}

void Report(benchmark::State& state, const Recorded& m, replay::Outcome outcome) {
  state.SetLabel(m.name);
  state.counters["matches_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["game_s"] = m.decoded.GameSeconds();
  state.counters["won"] = outcome == replay::Outcome::Win;
}

void BM_Bare(benchmark::State& state) {
  const Recorded& m = Match(static_cast<int>(state.range(0)));
  replay::Outcome outcome{};
  for (auto _ : state) outcome = shell::ReplayMatch(m.decoded).outcome;
  Report(state, m, outcome);
}

void BM_Decoded(benchmark::State& state) {
  const Recorded& m = Match(static_cast<int>(state.range(0)));
  replay::WorkerAnswer answer;
  for (auto _ : state) answer = shell::VerifyLogBytes(m.log);
  Report(state, m,
         answer.verdict == replay::Verdict::Win ? replay::Outcome::Win : replay::Outcome::Loss);
}

void BM_Pool(benchmark::State& state) {
  const Recorded& m = Match(static_cast<int>(state.range(0)));
  server::ReplayVerifier verifier({CORVEX_VERIFY_BIN, 1, 30});
  server::VerifiedMatch v;
  for (auto _ : state) {
    v = verifier.Verify(m.setup, m.log);
    if (v.kind == server::VerifiedMatch::Kind::Refused) {
      state.SkipWithError(v.reason.c_str());
      break;
    }
  }
  Report(state, m,
         v.kind == server::VerifiedMatch::Kind::Win ? replay::Outcome::Win : replay::Outcome::Loss);
}

void Games(benchmark::internal::Benchmark* b) {
  b->ArgNames({"match"});
  for (int i = 0; i < 5; ++i) b->Arg(i);
  b->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_Bare)->Apply(Games);
BENCHMARK(BM_Decoded)->Apply(Games);
BENCHMARK(BM_Pool)->Apply(Games)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
