/*
 * Plays a log back on the live runtime. It makes the logged setup the current match, restores
 * clock and pointer, loads the scene, then feeds each frame's input and steps by its recorded time
 * until the log ends or the match reports an outcome.
 */
#include "replay/Replayer.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Widgets.h"

namespace replay {
namespace {

using Kind = engine::InputState::EventKind;

// A click as the front end makes it between frames: the active button at that path, when it
// can be operated.
void ClickAt(const std::string& path) {
  engine::GameObject* obj = engine::Object::Find(path);
  if (!obj) return;
  if (auto* button = obj->GetComponent<engine::Button>()) button->Click();
}

}  // namespace

ReplayResult Replay(const MatchLog& log, const std::function<void()>& loadScene) {
  engine::Runtime* rt = engine::Runtime::Current();
  Match& match = BeginMatch(log.setup);
  engine::Runtime::Clock& clock = rt->clock();
  const MatchStart& start = log.start;
  clock.time = start.time;
  clock.unscaledTime = start.unscaledTime;
  clock.fixedTime = start.fixedTime;
  clock.fixedAccumulator = start.fixedAccumulator;
  clock.frameCount = start.frameCount;
  rt->input().held = start.held;
  rt->input().position = rt->input().previousPosition = start.pointer;
  clock.shortestStep = kShortestStep;
  clock.longestStep = kLongestStep;
  // Needs the restored clock readings above, and comes before the load so that code reading
  // replay::Time while loading already gets the match's clock.
  match.StartClockAt(clock.time, clock.fixedTime);
  loadScene();
  ReplayResult result;
  for (const LogFrame& frame : log.frames) {
    // Frames logged after the end are not run, so framesRun counts up to the deciding frame.
    if (match.outcome() != Outcome::Playing) break;
    // Clicks act at once while pointer events wait in the queue for Step, so clicks go first;
    // order is kept within each group.
    for (const auto& e : frame.events)
      if (e.kind == Kind::Click) ClickAt(e.path);
    for (const auto& e : frame.events)
      if (e.kind != Kind::Click) rt->input().queued.push_back(e);
    rt->Step(frame.dt);
    ++result.framesRun;
  }
  result.outcome = match.outcome();
  result.score = match.score();
  return result;
}

}  // namespace replay
