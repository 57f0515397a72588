// Runtime: game objects, components, activation and destruction. (Runtime.cpp holds the frame;
// RuntimeRoutines.cpp, RuntimeObjects.cpp and RuntimeScenes.cpp the other topics.)
#include <algorithm>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Keeps the tree of game objects and moves components through Awake, OnEnable, OnDisable and
// OnDestroy. RefreshComponent compares a component's flags with its object's state and makes the
// callbacks that are owed; registering, the end of a build and activation changes lead to it.
// Destroy only marks or queues, and ProcessDestroys does the freeing later. Freed entries become
// null in the shared lists, whose indices therefore hold until CompactLists closes the gaps.
constexpr double kTimeEpsilon = Time::kEpsilon;

}  // namespace

// Objects --------------------------------------------------------------------------------------

GameObject* Runtime::NewObject(std::string name, std::unique_ptr<Transform> t, GameObject* parent) {
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(std::move(name), nullptr)));
  GameObject* obj = objects_.back().get();
  obj->transform_ = t ? std::move(t) : std::make_unique<Transform>(obj);
  if (parent) {
    obj->parent_ = parent;
    parent->children_.push_back(obj);
  }
  if (buildDepth_ > 0) built_.push_back(obj);
  return obj;
}

GameObject* Runtime::Build(const std::function<GameObject*()>& builder) {
  ++buildDepth_;
  GameObject* root = nullptr;
  try {
    root = builder();
  } catch (...) {
    --buildDepth_;
    throw;
  }
  // Builds may nest: only the outermost one, back at depth 0, wakes what all of them created.
  if (--buildDepth_ == 0) FlushBuilt();
  return root;
}

void Runtime::FlushBuilt() {
  std::vector<GameObject*> batch;
  // Emptied before any callback runs, so a Build started from an Awake fills a fresh list.
  batch.swap(built_);
  std::vector<Ref<GameObject>> refs(batch.begin(), batch.end());
  for (auto& r : refs)
    if (GameObject* o = r.get())
      for (std::size_t i = 0; i < o->components_.size(); ++i)
        RefreshComponent(o->components_[i].get());
}

void Runtime::Register(Component* c) {
  behaviours_.push_back(c);
  behaviourSkips_.push_back({});
  for (auto& candidates : phaseCandidates_)
    candidates.push_back(static_cast<std::uint32_t>(behaviours_.size() - 1));
  if (buildDepth_ == 0) RefreshComponent(c);
}

void Runtime::RefreshComponent(Component* c) {
  if (c->destroyPending_) return;
  GameObject* o = c->owner_;
  bool active = o->activeInHierarchy();
  if (!active) {
    if (c->activeAndEnabled_) Disable(c);
    return;
  }
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    // Awake may have destroyed the component or deactivated its object, and then OnEnable must not
    // follow.
    if (c->destroyPending_ || !o->activeInHierarchy()) return;
  }
  if (c->enabled_ && !c->activeAndEnabled_) {
    // Set ahead of OnEnable, so a refresh made from inside that callback does not enable the
    // component twice.
    c->activeAndEnabled_ = true;
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      pendingStart_.push_back(c);
    }
    c->OnEnable();
  } else if (!c->enabled_ && c->activeAndEnabled_) {
    Disable(c);
  }
}

void Runtime::Disable(Component* c) {
  c->activeAndEnabled_ = false;
  // OnDisable still sees the component's routines; they stop right after it.
  c->OnDisable();
  StopRoutines(c);
  CancelInvokes(c);
}

void Runtime::RefreshActivation(GameObject* obj) {
  if (buildDepth_ > 0) return;  // the build's flush brings everything up to date
  Ref<GameObject> ref(obj);
  for (std::size_t i = 0; ref && i < obj->components_.size(); ++i)
    RefreshComponent(obj->components_[i].get());
  // Copied because callbacks may change the child list. A child whose own flag is off is skipped,
  // since nothing below it can be active.
  std::vector<Ref<GameObject>> kids(obj->children_.begin(), obj->children_.end());
  for (auto& k : kids)
    if (k && k->activeSelf_) RefreshActivation(k.get());
}

void Runtime::Destroy(GameObject* obj, float delay) {
  if (!obj || obj->destroyPending_) return;
  if (delay > 0) {
    // The object stays unmarked until then, so an immediate Destroy can still overtake this one.
    // Asked for at game time 10 with a delay of 2, it is due at 12.
    pendingDestroys_.push_back({obj, detail::GameTimeNow() + delay});
    return;
  }
  obj->destroyPending_ = true;
  pendingDestroys_.push_back({obj, 0});
}

void Runtime::Destroy(Component* c) {
  if (!c || c->destroyPending_) return;
  c->destroyPending_ = true;
  pendingComponentDestroys_.push_back(c);
}

void Runtime::DontDestroyOnLoad(GameObject* obj) {
  // Scene loads ask only roots for this flag, so keeping a child keeps its whole tree.
  if (obj) obj->root()->survivesLoad_ = true;
}

std::vector<GameObject*> Runtime::Roots() const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o && !o->parent_) out.push_back(o.get());
  return out;
}

void Runtime::ProcessDestroys() {
  const double now = clock_.time + kTimeEpsilon;
  std::vector<Ref<GameObject>> due;
  std::vector<PendingDestroy> later;
  for (auto& p : pendingDestroys_) {
    if (!p.obj) continue;
    // A delayed destroy that came due is marked now and freed below with the rest.
    if (p.due > 0 && p.due <= now) p.obj->destroyPending_ = true;
    if (p.obj->destroyPending_)
      due.push_back(p.obj);
    else
      later.push_back(p);
  }
  // Stored before anything is freed, so destroys requested by OnDisable or OnDestroy queue up for
  // the next call.
  pendingDestroys_ = std::move(later);
  for (auto& r : due)
    if (r) FreeObject(r.get());

  std::vector<Component*> comps;
  // Taken after the objects are freed: FreeObject strikes its components from this list, and an
  // earlier copy would still point to them.
  comps.swap(pendingComponentDestroys_);
  for (Component* c : comps) {
    GameObject* o = c->owner_;
    if (c->activeAndEnabled_) {
      c->activeAndEnabled_ = false;
      c->OnDisable();
    }
    if (c->awoken_) c->OnDestroy();
    Forget(c);
    auto& list = o->components_;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const std::unique_ptr<Component>& p) { return p.get() == c; }),
               list.end());
  }
}

void Runtime::Forget(Component* c) {
  StopRoutines(c);
  CancelInvokes(c);
  for (std::size_t i = 0; i < behaviours_.size(); ++i)
    if (behaviours_[i] == c) {
      // Nulled, not erased: phaseCandidates_ holds indices into this list, and erasing would shift
      // them.
      behaviours_[i] = nullptr;
      behaviourSkips_[i].phases = 0xff;
    }
  std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
  freedSomething_ = true;
}

// Walks a copy of the children, since each recursive call erases its object from the parent's
// list.
void Runtime::FreeObject(GameObject* obj) {
  // Depth first: children are told before their parent.
  std::vector<GameObject*> kids = obj->children_;
  for (GameObject* k : kids) FreeObject(k);
  obj->destroyPending_ = true;
  // A separate pass, so the object's active components have all had OnDisable before the first
  // OnDestroy.
  for (auto& up : obj->components_) {
    Component* c = up.get();
    if (c->activeAndEnabled_) {
      c->activeAndEnabled_ = false;
      c->OnDisable();
    }
  }
  for (auto& up : obj->components_) {
    Component* c = up.get();
    if (c->awoken_ && !c->destroyPending_) c->OnDestroy();
    c->destroyPending_ = true;
    Forget(c);
    std::erase(pendingComponentDestroys_, c);
  }
  if (obj->parent_) std::erase(obj->parent_->children_, obj);
  for (auto& o : objects_) {
    if (o.get() == obj) {
      o.reset();
      break;
    }
  }
}

void Runtime::CompactLists() {
  std::erase_if(routines_, [](const RoutineEntry& e) { return e.stopped && !e.running; });
  std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
  if (!freedSomething_) return;
  freedSomething_ = false;
  std::size_t kept = 0;
  // Both lists shift together and keep their order: from A, null, C, the entry C moves from index
  // 2 to 1 and kept ends at 2, so the candidate indices must be remade.
  for (std::size_t i = 0; i < behaviours_.size(); ++i) {
    if (!behaviours_[i]) continue;
    behaviours_[kept] = behaviours_[i];
    behaviourSkips_[kept++] = behaviourSkips_[i];
  }
  behaviours_.resize(kept);
  behaviourSkips_.resize(kept);
  candidatesStale_ = true;
  std::erase(pendingStart_, nullptr);
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return !o; });
}

}  // namespace engine
