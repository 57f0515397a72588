#include "replay/Recorder.h"

#include "engine/Runtime.h"
#include "replay/CurrentMatch.h"

namespace replay {

Recorder::Recorder(const MatchSetup& setup) {
  log_.setup = setup;
  match_ = BeginMatch(setup).serial();
  engine::Runtime* rt = engine::Runtime::Current();
  sceneListener_ = rt->AddSceneLoadedListener([this](const std::string&) {
    // The first load is the match's scene: record from the next frame on. The next one leaves it.
    if (++scenesSeen_ == 1) {
      engine::Runtime& rt = *engine::Runtime::Current();
      engine::Runtime::Clock& c = rt.clock();
      // The match's physics steps begin afresh with its scene, wherever the frames before it
      // left the step schedule: how long the ticket took changes nothing in the match.
      c.fixedAccumulator = 0;
      log_.start = {c.time,       c.unscaledTime,  c.fixedTime,        c.fixedAccumulator,
                    c.frameCount, rt.input().held, rt.input().position};
      if (Match* m = CurrentMatch(); m && m->serial() == match_)
        m->StartClockAt(c.time, c.fixedTime);
      shortestStep_ = c.shortestStep;
      longestStep_ = c.longestStep;
      c.shortestStep = kShortestStep;
      c.longestStep = kLongestStep;
      frameListener_ = rt.AddFrameListener(
          [this](double dt, const std::vector<engine::InputState::Event>& events) {
            if (log_.frames.size() < kMaxFrames) log_.frames.push_back({dt, events});
          });
    } else if (scenesSeen_ == 2) {
      Stop();
    }
  });
}

Recorder::~Recorder() {
  Stop();
  if (engine::Runtime* rt = engine::Runtime::Current())
    rt->RemoveSceneLoadedListener(sceneListener_);
  if (const Match* m = CurrentMatch(); m && m->serial() == match_) EndMatch();
}

void Recorder::Stop() {
  if (frameListener_ == 0) return;
  engine::Runtime* rt = engine::Runtime::Current();
  if (!rt) return;
  rt->RemoveFrameListener(frameListener_);
  frameListener_ = 0;
  rt->clock().shortestStep = shortestStep_;
  rt->clock().longestStep = longestStep_;
}

std::string Recorder::Finish() {
  Stop();
  return EncodeLog(log_);
}

}  // namespace replay
