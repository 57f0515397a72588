// Frame cost of the engine runtime: a scene of 1,000 updating objects, and 10,000 routines
// whose timers end in the same frame.
#include <benchmark/benchmark.h>

#include "engine/Component.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace {

class Spinner : public engine::Component {
 public:
  float angle = 0;
  void Update() override { angle += 90.0f * engine::Time::deltaTime(); }
};

void BM_FrameWith1000UpdatingObjects(benchmark::State& state) {
  engine::Runtime rt;
  for (int i = 0; i < 1000; ++i) engine::GameObject::Create("o")->AddComponent<Spinner>();
  rt.Step(1.0 / 60);
  for (auto _ : state) rt.Step(1.0 / 60);
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000UpdatingObjects)->Unit(benchmark::kMicrosecond);

class Sleeper : public engine::Component {
 public:
  int wakes = 0;
  engine::Routine Nap(float seconds) {
    for (;;) {
      co_await engine::WaitForSeconds{seconds};
      ++wakes;
    }
  }
};

// Each iteration runs the one frame in which all 10,000 timers end (timers of 1 s, frames of
// 1 s), so the measured frame resumes every routine once.
void BM_Resume10000TimedRoutinesInOneFrame(benchmark::State& state) {
  engine::Runtime rt;
  auto* owner = engine::GameObject::Create("sleepers")->AddComponent<Sleeper>();
  for (int i = 0; i < 10000; ++i) owner->StartCoroutine(owner->Nap(1.0f));
  rt.clock().fixedDeltaTime = 1.0;  // keep the fixed steps out of the measurement
  rt.clock().maximumDeltaTime = 1.0;
  for (auto _ : state) rt.Step(1.0);
  if (owner->wakes < 10000 * static_cast<int>(state.iterations()))
    state.SkipWithError("routines did not wake");
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Resume10000TimedRoutinesInOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
