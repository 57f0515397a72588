// Matches recorded as the app plays them replay, from their logs alone, to the same match: the
// same state at every frame and the same outcome; a log changed after the match does not.
#include <gtest/gtest.h>

#include <string>

#include "engine/Runtime.h"
#include "replay/MatchLog.h"
#include "replay/Recorder.h"
#include "shell/VerifyWorker.h"
#include "support/ReplayPlay.h"

namespace replay_test {
namespace {

using replay::Game;
using replay::Mode;
using replay::Outcome;

struct MatchCase {
  const char* name;
  replay::MatchSetup setup;
  Player play;
};

replay::MatchSetup TicketSetup(Game game, Mode mode, std::int32_t stake, bool hardsit = false,
                               bool veteran = false, std::uint64_t seed = 11) {
  replay::MatchSetup s;
  s.seed = seed;
  s.game = game;
  s.mode = mode;
  s.stake = stake;
  s.hardsit = hardsit;
  s.veteran = veteran;
  return s;
}

const MatchCase kMatches[] = {
    {"staked dunk", TicketSetup(Game::Dunk, Mode::Staked, 50), PlayDunk},
    {"hard one-diamond dunk", TicketSetup(Game::Dunk, Mode::Diamond, 0, true), PlayDunk},
    {"veteran dunk", TicketSetup(Game::Dunk, Mode::Staked, 500, false, true, 4), PlayDunk},
    {"king dunk", TicketSetup(Game::King, Mode::King, 2), PlayDunk},
    {"king dunk by advertisements", TicketSetup(Game::King, Mode::KingAd, 0, true), PlayDunk},
    {"staked tower", TicketSetup(Game::Tower, Mode::Staked, 20), PlayTower},
    {"hard tower", TicketSetup(Game::Tower, Mode::Staked, 100, true), PlayTower},
    {"staked stack", TicketSetup(Game::Stack, Mode::Staked, 10), PlayStack},
    {"veteran stack", TicketSetup(Game::Stack, Mode::Staked, 500, false, true), PlayStack},
};

TEST(RecordReplay, EveryGameReplaysFrameForFrameToTheSameOutcome) {
  for (const MatchCase& c : kMatches) {
    SCOPED_TRACE(c.name);
    const Recording played = Record(c.setup, c.play);
    ASSERT_NE(played.outcome, Outcome::Playing) << "the player finished the match";
    ASSERT_GT(played.states.size(), 60u);

    const Replayed again = ReplayBytes(played.log);
    EXPECT_EQ(again.result.outcome, played.outcome);
    EXPECT_EQ(again.result.score, played.score);
    ASSERT_EQ(again.states.size(), again.result.framesRun);
    ASSERT_LE(again.states.size(), played.states.size());
    for (std::size_t i = 0; i < again.states.size(); ++i)
      ASSERT_EQ(again.states[i], played.states[i]) << "first difference in frame " << i;
    // The same log replays the same way in the verifier's own path, and again.
    EXPECT_EQ(ReplayBytes(played.log).states, again.states);
  }
}

TEST(RecordReplay, TheStaticsOfOneMatchDoNotLeakIntoTheNext) {
  // The second of two matches played in one run replays as the second match alone.
  const replay::MatchSetup setup = TicketSetup(Game::Dunk, Mode::Staked, 10, false, false, 5);
  const Recording first = Record(setup, PlayDunk);
  const Recording second = Record(setup, PlayDunk);
  EXPECT_EQ(first.states, second.states);
  EXPECT_EQ(ReplayBytes(second.log).result.outcome, second.outcome);
}

// Finds a won dunk match of the aiming player.
Recording WonDunk() {
  for (std::uint64_t seed = 1; seed < 40; ++seed) {
    Recording r = Record(TicketSetup(Game::Dunk, Mode::Staked, 50, false, false, seed), PlayDunk);
    if (r.outcome == Outcome::Win) return r;
  }
  ADD_FAILURE() << "the aiming player won no match";
  return {};
}

TEST(RecordReplay, AWinWhoseLogWasChangedDoesNotReplayAsAWin) {
  const Recording won = WonDunk();
  ASSERT_EQ(won.outcome, Outcome::Win);
  ASSERT_EQ(ReplayBytes(won.log).result.outcome, Outcome::Win);
  replay::MatchLog log = *replay::DecodeLog(won.log).log;

  // One press moved: the last throw's press, 200 px to the side.
  replay::MatchLog moved = log;
  engine::InputState::Event* lastPress = nullptr;
  for (auto& f : moved.frames)
    for (auto& e : f.events)
      if (e.kind == engine::InputState::EventKind::Down) lastPress = &e;
  ASSERT_NE(lastPress, nullptr);
  lastPress->position.x += 200;
  EXPECT_NE(ReplayBytes(replay::EncodeLog(moved)).result.outcome, Outcome::Win);

  // Another seed: the same input meets another world from the first frame on.
  replay::MatchLog reseeded = log;
  reseeded.setup.seed += 1;
  const Replayed other = ReplayBytes(replay::EncodeLog(reseeded));
  ASSERT_FALSE(other.states.empty());
  EXPECT_NE(other.states[0], won.states[0]);

  // Another start clock: the baskets swing on the clock the match's seed starts, so a log that
  // places the app's clock elsewhere replays the same match.
  replay::MatchLog reclocked = log;
  for (double* t :
       {&reclocked.start.time, &reclocked.start.unscaledTime, &reclocked.start.fixedTime})
    *t += 357.3;
  const Replayed same = ReplayBytes(replay::EncodeLog(reclocked));
  EXPECT_EQ(same.result.outcome, Outcome::Win);
  EXPECT_EQ(same.states, ReplayBytes(won.log).states);

  // Cut before the last goal: the match has not ended.
  replay::MatchLog cut = log;
  cut.frames.resize(cut.frames.size() / 2);
  EXPECT_EQ(ReplayBytes(replay::EncodeLog(cut)).result.outcome, Outcome::Playing);
}

TEST(RecordReplay, TheRecorderKeepsStepsInBoundsAndStopsWhenTheMatchSceneIsLeft) {
  engine::Runtime rt;
  rt.RegisterScene("A", [] {});
  rt.RegisterScene("B", [] {});
  const double before = rt.clock().longestStep;
  replay::Recorder recorder(replay::MatchSetup{});
  rt.LoadSceneNow("A");
  rt.Step(1.0);         // a stalled frame counts as the longest step a log allows
  rt.Step(1.0 / 1000);  // a very short one as the shortest
  rt.Step(1.0 / 60);
  rt.LoadSceneNow("B");
  rt.Step(1.0 / 60);
  ASSERT_EQ(recorder.log().frames.size(), 3u);
  EXPECT_DOUBLE_EQ(recorder.log().frames[0].dt, replay::kLongestStep);
  EXPECT_DOUBLE_EQ(recorder.log().frames[1].dt, replay::kShortestStep);
  EXPECT_DOUBLE_EQ(rt.clock().unscaledTime,
                   replay::kLongestStep + replay::kShortestStep + 2.0 / 60);
  EXPECT_FALSE(recorder.recording());
  EXPECT_EQ(rt.clock().longestStep, before);
  EXPECT_NE(replay::CurrentMatch(), nullptr) << "the match lasts as long as its recorder";
}

TEST(RecordReplay, AMatchEndsWithItsRecorder) {
  engine::Runtime rt;
  {
    replay::Recorder recorder(replay::MatchSetup{});
    ASSERT_NE(replay::CurrentMatch(), nullptr);
  }
  EXPECT_EQ(replay::CurrentMatch(), nullptr);
  // A newer match outlives the recorder of an older one.
  auto older = std::make_unique<replay::Recorder>(replay::MatchSetup{});
  replay::Recorder newer(replay::MatchSetup{.seed = 9});
  older.reset();
  ASSERT_NE(replay::CurrentMatch(), nullptr);
  EXPECT_EQ(replay::CurrentMatch()->setup().seed, 9u);
}

}  // namespace
}  // namespace replay_test
