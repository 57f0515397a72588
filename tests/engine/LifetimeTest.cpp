#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"

using engine::GameObject;
using engine::Ref;
using engine::Runtime;
using testing_support::Recorder;
namespace Object = engine::Object;

TEST(Lifetime, DestroyIsDeferredToTheEndOfTheFrame) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  GameObject* victim = GameObject::Create("victim");
  victim->AddComponent<Recorder>(&j, "v");
  GameObject::Create("child", victim)->AddComponent<Recorder>(&j, "c");
  Ref<GameObject> ref(victim);

  struct Killer : engine::Component {
    GameObject* target;
    std::vector<std::string>* j;
    Killer(GameObject* t, std::vector<std::string>* jj) : target(t), j(jj) {}
    void Update() override {
      if (!target) return;
      Object::Destroy(target);
      Object::Destroy(target);  // twice: no effect beyond the first
      j->push_back(std::string("alive after Destroy: ") + (Ref<GameObject>(target) ? "yes" : "no"));
      // Clearing the pointer keeps the next frame's Update from touching an object that was torn
      // down at the end of this one.
      target = nullptr;
    }
  };
  rt.Step(0.001);  // Start, so Killer's Update runs next frame in creation order after victim's
  GameObject::Create("killer")->AddComponent<Killer>(victim, &j);
  j.clear();
  rt.Step(0.001);
  rt.Step(0.001);
  // victim updated before the killer ran; after that it is skipped, then torn down at frame end.
  std::vector<std::string> expected = {"v.Update",    "c.Update",    "alive after Destroy: yes",
                                       "c.OnDisable", "c.OnDestroy", "v.OnDisable",
                                       "v.OnDestroy"};
  // LateUpdate and Start entries are dropped from a copy, so the comparison does not depend on
  // whether doomed objects still get a LateUpdate in their last frame.
  std::vector<std::string> got(j.begin(), j.end());
  std::erase_if(got,
                [](const std::string& s) { return s.find("LateUpdate") != std::string::npos; });
  std::erase_if(got, [](const std::string& s) { return s.find("Start") != std::string::npos; });
  // Teardown goes child first: c gets both OnDisable and OnDestroy before v gets either.
  EXPECT_EQ(got, expected);
  EXPECT_FALSE(ref);
  EXPECT_EQ(Object::Find("victim"), nullptr);
}

TEST(Lifetime, DelayedDestroyWaitsForGameTime) {
  Runtime rt;
  Ref<GameObject> ref(GameObject::Create("later"));
  Object::Destroy(ref.get(), 0.5f);
  // 24 steps of 0.02 end at 0.48, short of the 0.5 delay; two more reach 0.52 and pass it.
  rt.Advance(0.48, 0.02);
  EXPECT_TRUE(ref);
  rt.Advance(0.04, 0.02);
  EXPECT_FALSE(ref);
}

namespace {
// A singleton that keeps itself across loads; a second copy destroys itself at once.
struct Keeper : engine::Component {
  // The static outlives each Runtime, so it must be reset on destruction or a later test would
  // start with a dangling pointer.
  static inline Keeper* instance = nullptr;
  void Awake() override {
    if (instance && instance != this) {
      Object::Destroy(gameObject());
      return;
    }
    instance = this;
    Object::DontDestroyOnLoad(gameObject());
  }
  void OnDestroy() override {
    // A duplicate is destroyed too, and without this check its OnDestroy would clear the pointer
    // to the surviving original.
    if (instance == this) instance = nullptr;
  }
};
}  // namespace

TEST(Lifetime, SceneLoadIsDeferredAndKeepsSurvivors) {
  std::vector<std::string> j;
  Runtime rt;
  engine::LogCapture logs;
  auto scene = [&](const std::string& label) {
    // The label is copied into the returned builder because that runs at load time, after the
    // parameter of the outer call is gone.
    return [&, label] {
      GameObject::Create("keeper")->AddComponent<Keeper>();
      GameObject::Create(label)->AddComponent<Recorder>(&j, label);
    };
  };
  rt.RegisterScene("First", scene("first"));
  rt.RegisterScene("Second", scene("second"));
  std::vector<std::string> loaded;
  rt.AddSceneLoadedListener([&](const std::string& n) { loaded.push_back(n); });

  rt.LoadSceneNow("first");
  Keeper* original = Keeper::instance;
  ASSERT_NE(original, nullptr);
  rt.Step(0.01);
  j.clear();

  engine::SceneManager::LoadScene("SECOND");  // letter case does not matter
  EXPECT_EQ(rt.activeScene(), "First");       // nothing happens until the frame ends
  rt.Step(0.01);
  EXPECT_EQ(rt.activeScene(), "Second");
  EXPECT_EQ(loaded, (std::vector<std::string>{"First", "Second"}));
  EXPECT_EQ(Keeper::instance, original);
  // The second scene brings its own keeper, which asks for its destruction in Awake. This extra
  // frame gives that request a frame end to finish at, before the objects are counted.
  rt.Step(0.01);
  EXPECT_EQ(Object::FindGameObjectsWithTag("Untagged").size(), 2u);  // keeper + second
  EXPECT_EQ(Object::Find("first"), nullptr);
  EXPECT_NE(Object::Find("second"), nullptr);
  EXPECT_NE(std::find(j.begin(), j.end(), "first.OnDestroy"), j.end());

  engine::SceneManager::LoadScene("Nowhere");
  rt.Step(0.01);
  EXPECT_EQ(rt.activeScene(), "Second");
  EXPECT_TRUE(logs.ContainsSubstring("'Nowhere'"));
}

TEST(Lifetime, DeactivationReachesDescendantsAndAwakeWaitsForActivation) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  GameObject* parent = GameObject::Create("p");
  GameObject* child = GameObject::Create("c", parent);
  child->SetActive(false);
  child->AddComponent<Recorder>(&j, "c");
  EXPECT_TRUE(j.empty());  // inactive: not awake yet
  child->SetActive(true);
  EXPECT_EQ(j, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  j.clear();
  // Only the effective state of the child changes: it gets OnDisable, but its own active flag
  // stays true.
  parent->SetActive(false);
  EXPECT_EQ(j, (std::vector<std::string>{"c.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  EXPECT_EQ(Object::Find("p/c"), nullptr);
  EXPECT_EQ(Object::FindIncludingInactive("p/c"), child);
}

TEST(Lifetime, RemovedComponentIsToldAndFreedAtFrameEnd) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still writes to it
  Runtime rt;
  GameObject* o = GameObject::Create("o");
  auto* r = o->AddComponent<Recorder>(&j, "r");
  rt.Step(0.001);
  j.clear();
  Object::Destroy(r);
  EXPECT_NE(o->GetComponent<Recorder>(), nullptr);
  // The journal shows no Update or LateUpdate for this frame, so a component marked for
  // destruction is already skipped although GetComponent still finds it.
  rt.Step(0.001);
  EXPECT_EQ(j, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
}

TEST(Lifetime, TagAndPathSearchesSeeOnlyActiveObjects) {
  Runtime rt;
  GameObject* a = GameObject::Create("a");
  a->tag = "Cube";
  GameObject* b = GameObject::Create("b");
  b->tag = "Cube";
  GameObject* c = GameObject::Create("c");
  c->tag = "cube";  // tags compare exactly
  EXPECT_EQ(Object::FindWithTag("Cube"), a);
  a->SetActive(false);
  EXPECT_EQ(Object::FindWithTag("Cube"), b);
  EXPECT_EQ(Object::FindGameObjectsWithTag("Cube").size(), 1u);
  GameObject* deep =
      GameObject::Create("Ok", GameObject::Create("Panel", GameObject::Create("Canvas")));
  EXPECT_EQ(Object::Find("Canvas/Panel/Ok"), deep);
  // A path may start below the root, but its parts must be direct parent and child: "Canvas/Ok"
  // leaves out Panel and finds nothing.
  EXPECT_EQ(Object::Find("Panel/Ok"), deep);
  EXPECT_EQ(Object::Find("Canvas/Ok"), nullptr);
}

// A service lives with its runtime: one made after another (often at the same address) or
// inside another starts with its own, and the outer one keeps its own.
TEST(Lifetime, EachRuntimeHasItsOwnServices) {
  struct Counter {
    int value = 0;
  };
  {
    Runtime first;
    first.Service<Counter>().value = 5;
  }
  Runtime outer;
  EXPECT_EQ(outer.Service<Counter>().value, 0);
  outer.Service<Counter>().value = 7;
  {
    Runtime inner;
    EXPECT_EQ(inner.Service<Counter>().value, 0);
    inner.Service<Counter>().value = 9;
    EXPECT_EQ(Runtime::Current()->Service<Counter>().value, 9);
  }
  EXPECT_EQ(outer.Service<Counter>().value, 7);
  EXPECT_EQ(Runtime::Current()->Service<Counter>().value, 7);
}
