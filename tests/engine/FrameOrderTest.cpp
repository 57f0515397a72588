#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/Log.h"
#include "engine/MainThread.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

using engine::GameObject;
using engine::Runtime;
using testing_support::Recorder;

namespace {

// Notes the phases in which invocations, routines and main-thread callbacks run.
class PhaseProbe : public Recorder {
 public:
  using Recorder::Recorder;
  void Start() override {
    Recorder::Start();
    Invoke([this] { Note("Invoke"); }, 0);
    StartCoroutine(Loop());
    engine::MainThread::Post([this] { Note("MainThread"); });
  }
  engine::Routine Loop() {
    co_await engine::NextFrame{};
    Note("Routine");
    co_await engine::EndOfFrame{};
    Note("EndOfFrame");
  }
};

}  // namespace

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  GameObject* a = GameObject::Create("a");
  a->AddComponent<PhaseProbe>(&j, "a");
  EXPECT_EQ(j, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));  // at once on creation
  j.clear();

  rt.Step(0.02);  // exactly one fixed step
  EXPECT_EQ(j, (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.Invoke",
                                         "a.MainThread", "a.LateUpdate"}));
  j.clear();
  rt.Step(0.02);
  EXPECT_EQ(j, (std::vector<std::string>{"a.FixedUpdate", "a.Update", "a.Routine", "a.LateUpdate",
                                         "a.EndOfFrame"}));
}

TEST(FrameOrder, FixedStepsFollowAccumulatedTimeWithACap) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  GameObject::Create("a")->AddComponent<Recorder>(&j, "a");
  auto fixedCount = [&] { return std::count(j.begin(), j.end(), "a.FixedUpdate"); };
  rt.Step(0.01);
  EXPECT_EQ(fixedCount(), 0);
  rt.Step(0.01);
  EXPECT_EQ(fixedCount(), 1);
  j.clear();
  rt.Step(0.1);
  EXPECT_EQ(fixedCount(), 5);
  j.clear();
  rt.Step(10.0);  // a stalled frame: capped at a third of a second of game time
  EXPECT_EQ(fixedCount(), 16);
}

TEST(FrameOrder, ComponentAddedDuringUpdateStartsNextFrame) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  struct Spawner : engine::Component {
    std::vector<std::string>* j;
    explicit Spawner(std::vector<std::string>* jj) : j(jj) {}
    void Update() override {
      if (engine::Time::frameCount() == 1) GameObject::Create("b")->AddComponent<Recorder>(j, "b");
    }
  };
  GameObject::Create("a")->AddComponent<Spawner>(&j);
  rt.Step(0.005);
  EXPECT_EQ(j, (std::vector<std::string>{"b.Awake", "b.OnEnable"}));
  j.clear();
  rt.Step(0.005);
  EXPECT_EQ(j, (std::vector<std::string>{"b.Start", "b.Update", "b.LateUpdate"}));
}

TEST(FrameOrder, TemplatesAwakeOnlyOnceTheWholeTreeIsBuilt) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  engine::Template recipe = [&] {
    GameObject* root = GameObject::Create("root");
    root->AddComponent<Recorder>(&j, "root");
    j.push_back("built root");
    GameObject::Create("child", root)->AddComponent<Recorder>(&j, "child");
    j.push_back("built child");
    return root;
  };
  GameObject* made = engine::Object::Instantiate(recipe, {3, 4, 0});
  EXPECT_EQ(j, (std::vector<std::string>{"built root", "built child", "root.Awake", "root.OnEnable",
                                         "child.Awake", "child.OnEnable"}));
  EXPECT_EQ(made->transform().position(), (engine::Vector3{3, 4, 0}));
  EXPECT_EQ(made->FindChild("child")->transform().position(), (engine::Vector3{3, 4, 0}));
}

namespace {

// Asks for a frame from inside one, as a callback that drives the clock itself would.
class NestedStepper : public engine::Component {
 public:
  void Update() override { Runtime::Current()->Step(0.5); }
};

}  // namespace

TEST(FrameOrder, AFrameAskedForFromInsideAFrameIsRefused) {
  engine::LogCapture logs;
  Runtime rt;
  GameObject::Create("nested")->AddComponent<NestedStepper>();
  rt.Step(0.1);
  rt.Step(0.1);
  EXPECT_EQ(rt.clock().frameCount, 2u);
  EXPECT_NEAR(rt.clock().unscaledTime, 0.2, 1e-9);
  EXPECT_EQ(logs.Count("Runtime::Step called from inside a frame; refused"), 2);
}
