// Cost of one 2D physics step through the binding, next to a bare Box2D world holding the same
// bodies: 200 dynamic boxes stacked in a pyramid on a static ground. The boxes never sleep, so
// every step simulates all of them. At the end the program prints the ratio of the two; the
// counter top_y (height of the last box, about 15.5 m) shows the pyramid still stands.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100;  // let the pyramid come to rest before timing
constexpr float kGroundWidth = 60;

// Rows of 20, 19, ..., 5 boxes of 1 m: 200 in all, each row centred on the one below.
std::vector<b2Vec2> PyramidCentres() {
  std::vector<b2Vec2> out;
  for (int row = 0, n = 20; n >= 5; ++row, --n)
    for (int i = 0; i < n; ++i) out.emplace_back((i - (n - 1) / 2.0f) * 1.05f, 0.5f + row * 1.02f);
  return out;
}

void BM_BindingStep(benchmark::State& state) {
  engine::LogSinks::SetStderr(false);
  engine::Runtime rt;
  engine::GameObject* ground = engine::GameObject::Create("Ground");
  ground->transform().SetPosition({0, -0.5f});
  ground->AddComponent<engine::BoxCollider2D>()->SetSize({kGroundWidth, 1});
  for (const b2Vec2& c : PyramidCentres()) {
    engine::GameObject* box = engine::GameObject::Create("Box");
    box->transform().SetPosition({c.x, c.y});
    box->AddComponent<engine::Rigidbody2D>()->SetSleepMode(
        engine::RigidbodySleepMode2D::NeverSleep);
    box->AddComponent<engine::BoxCollider2D>();
  }
  engine::GameObject* top = rt.objects().back().get();
  engine::PhysicsWorld2D& world = engine::PhysicsWorld2D::Current();
  auto step = [&] {
    world.Simulate(kStep);
    world.DeliverCallbacks();
  };
  for (int i = 0; i < kSettleSteps; ++i) step();
  for (auto _ : state) step();
  state.SetItemsProcessed(state.iterations());
  state.counters["top_y"] = top->transform().position().y;
}

void BM_BareBox2dStep(benchmark::State& state) {
  b2World world(b2Vec2(0, -9.81f));
  b2BodyDef groundDef;
  groundDef.position.Set(0, -0.5f);
  b2PolygonShape groundShape;
  groundShape.SetAsBox(kGroundWidth / 2, 0.5f);
  b2FixtureDef groundFixture;
  groundFixture.shape = &groundShape;
  groundFixture.density = 1;
  groundFixture.friction = 0.4f;
  world.CreateBody(&groundDef)->CreateFixture(&groundFixture);
  b2PolygonShape boxShape;
  boxShape.SetAsBox(0.5f, 0.5f);
  b2FixtureDef boxFixture = groundFixture;
  boxFixture.shape = &boxShape;
  b2Body* top = nullptr;
  for (const b2Vec2& c : PyramidCentres()) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = c;
    def.allowSleep = false;
    top = world.CreateBody(&def);
    top->CreateFixture(&boxFixture);
  }
  for (int i = 0; i < kSettleSteps; ++i) world.Step(kStep, 8, 3);
  for (auto _ : state) world.Step(kStep, 8, 3);
  state.SetItemsProcessed(state.iterations());
  state.counters["top_y"] = top->GetPosition().y;
}

BENCHMARK(BM_BareBox2dStep)->Unit(benchmark::kMicrosecond)->Repetitions(5);
BENCHMARK(BM_BindingStep)->Unit(benchmark::kMicrosecond)->Repetitions(5);

// Prints what the console reporter prints, then the binding / bare ratio of the medians.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs)
      if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median")
        medians_[r.run_name.function_name] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto bare = medians_.find("BM_BareBox2dStep");
    auto ours = medians_.find("BM_BindingStep");
    if (bare == medians_.end() || ours == medians_.end() || bare->second <= 0) return;
    std::printf("\nmedian step: binding %.1f us, bare Box2D %.1f us, ratio %.3f\n", ours->second,
                bare->second, ours->second / bare->second);
  }

 private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
