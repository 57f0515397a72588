/*
 * Coroutines and delayed calls are started on components and driven by stepping a virtual clock,
 * so waits end at exact game times and no real time passes. Each test builds its own Runtime,
 * starts the work, advances the clock and then reads what the component stored. Both kinds of work
 * are tied to the active state of their component: switching it off cancels them for good, and
 * starting them while it is off is refused.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

using engine::GameObject;
using engine::Runtime;

namespace {

// The loop has no end of its own, so ticks stop growing only when something outside stops the
// routine.
class Ticker : public engine::Component {
 public:
  std::vector<double> ticks;
  engine::RoutineHandle handle;
  engine::Routine Tick(float every) {
    for (;;) {
      co_await engine::WaitForSeconds{every};
      ticks.push_back(engine::Time::time());
    }
  }
};

}  // namespace

TEST(Routines, WaitForSecondsEndsOnTheVirtualClock) {
  Runtime rt;
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  t->handle = t->StartCoroutine(t->Tick(0.5f));
  // Waits of 0.5 within 1.6 seconds end near 0.5, 1.0 and 1.5, which makes three ticks; the fourth
  // would need 2.0.
  rt.Advance(1.6, 0.02);
  ASSERT_EQ(t->ticks.size(), 3u);
  EXPECT_NEAR(t->ticks[0], 0.5, 1e-4);
  EXPECT_NEAR(t->ticks[2], 1.5, 1e-4);
}

TEST(Routines, StoppedByDisableDestroyAndStop) {
  struct Case {
    const char* name;
    std::function<void(Ticker*)> stop;
  };
  std::vector<Case> cases = {
      {"component disabled", [](Ticker* t) { t->SetEnabled(false); }},
      {"object deactivated", [](Ticker* t) { t->gameObject()->SetActive(false); }},
      {"parent deactivated", [](Ticker* t) { t->gameObject()->parent()->SetActive(false); }},
      {"object destroyed", [](Ticker* t) { engine::Object::Destroy(t->gameObject()); }},
      {"StopCoroutine", [](Ticker* t) { t->StopCoroutine(t->handle); }},
      {"StopAllCoroutines", [](Ticker* t) { t->StopAllCoroutines(); }},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime rt;
    auto* t = GameObject::Create("t", GameObject::Create("parent"))->AddComponent<Ticker>();
    engine::Ref<Ticker> ref(t);
    t->handle = t->StartCoroutine(t->Tick(0.1f));
    // Waits of 0.1 give ticks near 0.1 and 0.2 by time 0.25, so the routine is stopped in the
    // middle of its third wait.
    rt.Advance(0.25, 0.01);
    ASSERT_EQ(t->ticks.size(), 2u);
    c.stop(t);
    rt.Advance(1.0, 0.01);
    // In the "object destroyed" case the component is gone by now and t dangles, so everything
    // from here on goes through ref.
    if (ref) {
      EXPECT_EQ(ref->ticks.size(), 2u);
      // Re-enabling does not bring a stopped routine back.
      ref->SetEnabled(true);
      ref->gameObject()->parent()->SetActive(true);
      ref->gameObject()->SetActive(true);
      rt.Advance(0.5, 0.01);
      EXPECT_EQ(ref->ticks.size(), 2u);
      // Stopping a routine again, or a finished one, is harmless.
      ref->StopCoroutine(ref->handle);
    }
  }
}

TEST(Routines, RoutineThatDeactivatesItsOwnObjectEndsCleanly) {
  Runtime rt;
  struct Self : engine::Component {
    int after = 0;
    engine::Routine Run() {
      co_await engine::NextFrame{};
      gameObject()->SetActive(false);  // stops this very routine
      // SetActive returns into the running body, which carries on to this co_await and is not
      // resumed from it, so after stays 0.
      co_await engine::NextFrame{};
      ++after;
    }
  };
  auto* s = GameObject::Create("s")->AddComponent<Self>();
  s->StartCoroutine(s->Run());
  rt.Advance(0.2, 0.02);
  EXPECT_EQ(s->after, 0);
}

TEST(Routines, StartingOnAnInactiveComponentRunsNothing) {
  Runtime rt;
  engine::LogCapture logs;
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  t->SetEnabled(false);
  EXPECT_FALSE(t->StartCoroutine(t->Tick(0.01f)));
  EXPECT_FALSE(t->Invoke([] { FAIL(); }, 0));
  rt.Advance(0.1, 0.02);
  EXPECT_TRUE(t->ticks.empty());
  // The two refused calls, StartCoroutine and Invoke, account for one log line each.
  EXPECT_EQ(logs.lines().size(), 2u);
}

TEST(Routines, WaitUntilAndEndOfFrame) {
  Runtime rt;
  struct W : engine::Component {
    bool flag = false;
    std::vector<std::string> seen;
    engine::Routine Run() {
      co_await engine::WaitUntil{[this] { return flag; }};
      seen.push_back("flag at frame " + std::to_string(engine::Time::frameCount()));
      co_await engine::WaitUntil{[] { return true; }};  // already true: no suspension
      seen.push_back("same frame " + std::to_string(engine::Time::frameCount()));
    }
  };
  auto* w = GameObject::Create("w")->AddComponent<W>();
  w->StartCoroutine(w->Run());
  rt.Step(0.02);
  rt.Step(0.02);
  w->flag = true;
  // The flag is set after two frames, so the third is the first that can see it. The second wait
  // does not suspend, which is why both entries name frame 3.
  rt.Step(0.02);
  EXPECT_EQ(w->seen, (std::vector<std::string>{"flag at frame 3", "same frame 3"}));
}

TEST(Routines, WaitUntilOnSharedStateThroughARawPointer) {
  Runtime rt;
  struct W : engine::Component {
    engine::Routine Run(std::shared_ptr<int> box) {
      int* value = box.get();  // the routine's own copy of box keeps it alive
      co_await engine::WaitUntil{[value] { return *value > 0; }};
      co_await engine::WaitUntil{[value] { return *value > 0; }};  // already true
    }
  };
  auto box = std::make_shared<int>(0);
  auto* w = GameObject::Create("w")->AddComponent<W>();
  engine::RoutineHandle h = w->StartCoroutine(w->Run(box));
  rt.Step(0.02);
  EXPECT_TRUE(w->IsRunning(h));
  *box = 1;
  rt.Step(0.02);
  EXPECT_FALSE(w->IsRunning(h));
  // The lambdas hold only a raw pointer, so the extra owner was the parameter copy in the
  // coroutine frame. A count of 1 shows that the frame was freed when the routine ended.
  EXPECT_EQ(box.use_count(), 1);
}

TEST(Invoke, RunsWhenTheDelayHasPassedOnTheVirtualClock) {
  Runtime rt;
  struct I : engine::Component {
    std::vector<std::uint64_t> frames;
  };
  auto* i = GameObject::Create("i")->AddComponent<I>();
  i->Invoke([i] { i->frames.push_back(engine::Time::frameCount()); }, 1.0f);
  rt.Advance(0.98, 0.02);
  EXPECT_TRUE(i->frames.empty());
  rt.Step(0.02);  // frame 50: game time 1.0
  EXPECT_EQ(i->frames, (std::vector<std::uint64_t>{50}));

  auto rep =
      i->InvokeRepeating([i] { i->frames.push_back(engine::Time::frameCount()); }, 0.1f, 0.2f);
  // Counting from frame 50, the 0.1 delay is 5 frames and the 0.2 period is 10, which gives 55, 65
  // and 75. Frame 75 is the last of these 25 steps.
  rt.Advance(0.5, 0.02);
  EXPECT_EQ(i->frames, (std::vector<std::uint64_t>{50, 55, 65, 75}));
  i->CancelInvoke(rep);
  rt.Advance(0.5, 0.02);
  EXPECT_EQ(i->frames.size(), 4u);
  EXPECT_FALSE(i->IsInvoking());

  i->Invoke([i] { i->frames.push_back(0); }, 0.1f);
  i->gameObject()->SetActive(false);  // deactivation cancels it
  i->gameObject()->SetActive(true);
  rt.Advance(0.5, 0.02);
  EXPECT_EQ(i->frames.size(), 4u);
}
