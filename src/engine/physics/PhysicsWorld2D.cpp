/*
 * Runs a Box2D world and turns its contact reports into component callbacks. While Box2D steps,
 * the contact listener counts the touching fixture pairs of two colliders in one map entry and
 * buffers a record when the first pair meets. Delivery later empties that buffer and calls the
 * components of both objects. Changes wrapped in KeepingContacts leave their map entries behind
 * with a mark, so the next step can tell a resumed touch from a new one; entries that did not
 * resume are erased when that step ends.
 */
#include "engine/physics/PhysicsWorld2D.h"

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <functional>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/physics/BodyLink.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsChecks.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

Collider2D* ColliderOf(b2Fixture* f) {
  // The cast is unchecked: a fixture in this world must carry the address of its Collider2D as
  // user data.
  return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

using Pair = std::pair<const Collider2D*, const Collider2D*>;

// Orders the two pointers so that (a, b) and (b, a) find the same entry. std::less orders
// unrelated pointers consistently, which a plain < does not promise.
Pair KeyOf(const Collider2D* a, const Collider2D* b) {
  return std::less<const Collider2D*>()(a, b) ? Pair{a, b} : Pair{b, a};
}

struct PairHash {
  std::size_t operator()(const Pair& p) const {
    std::size_t h = std::hash<const void*>()(p.first);
    return h ^ (std::hash<const void*>()(p.second) + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2));
  }
};

// A collider still takes part in contacts: enabled, on an active object not being destroyed,
// and on a simulated body if it has one.
bool TakesPart(const Ref<Collider2D>& c) {
  if (!c || !c->isActiveAndEnabled() || c->gameObject()->destroyed()) return false;
  const Rigidbody2D* rb = c->attachedRigidbody();
  return !rb || (rb->simulated() && rb->isActiveAndEnabled());
}

Vector2 ToVector(const b2Vec2& v) {
  return {v.x, v.y};
}

}  // namespace

class PhysicsWorld2D::Impl final : public b2ContactListener {
 public:
  // A touch that began during the step, waiting for delivery.
  struct Began {
    Ref<Collider2D> a, b;
    bool trigger;
    Vector2 velocityA, velocityB;  // at the first contact point when the touch began
  };
  // How many fixture pairs of a collider pair touch; `kept` while a rebuild replaces them.
  struct Touch {
    int fixturePairs = 0;
    bool kept = false;
  };

  Impl() { Fresh(); }

  // A new, empty world under the default gravity.
  void Fresh() {
    world.emplace(b2Vec2(0, -9.81f));
    world->SetContactListener(this);
    began.clear();
    touching.clear();
  }

  void BeginContact(b2Contact* contact) override {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* ca = ColliderOf(fa);
    Collider2D* cb = ColliderOf(fb);
    Touch& t = touching[KeyOf(ca, cb)];
    // Only the step from 0 to 1 counts as new. If two shapes of one collider touch another
    // collider, the second takes the count from 1 to 2 and is not buffered; after a rebuild the
    // count goes from 0 to 1 again, but `kept` suppresses the report.
    bool fresh = t.fixturePairs++ == 0 && !t.kept;
    t.kept = false;
    if (!fresh) return;
    bool trigger = fa->IsSensor() || fb->IsSensor();
    b2Body* ba = fa->GetBody();
    b2Body* bb = fb->GetBody();
    // Sensor contacts have no manifold points, so the centre of mass of body A stands in for the
    // contact point.
    b2Vec2 at = ba->GetWorldCenter();
    if (!trigger && contact->GetManifold()->pointCount > 0) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      at = wm.points[0];
    }
    began.push_back({ca, cb, trigger, ToVector(ba->GetLinearVelocityFromWorldPoint(at)),
                     ToVector(bb->GetLinearVelocityFromWorldPoint(at))});
  }

  void EndContact(b2Contact* contact) override {
    auto it = touching.find(
        KeyOf(ColliderOf(contact->GetFixtureA()), ColliderOf(contact->GetFixtureB())));
    // The count drops here even when the function returns; only the last fixture pair to part goes
    // on to erase or mark the entry.
    if (it == touching.end() || --it->second.fixturePairs > 0) return;
    if (keeping > 0) {
      it->second.kept = true;
      ++keptCount;
    } else {
      touching.erase(it);
    }
  }

  // Forgets kept touches that did not come back in the step after their rebuild.
  void DropStaleTouches() {
    if (keptCount == 0) return;
    std::erase_if(touching, [](const auto& entry) { return entry.second.fixturePairs == 0; });
    keptCount = 0;
  }

  void Deliver(const Ref<Collider2D>& self, const Ref<Collider2D>& other, bool trigger,
               Vector2 relativeVelocity) {
    if (!TakesPart(self) || !TakesPart(other)) return;
    Collision2D collision;
    collision.gameObject = other->gameObject();
    collision.collider = other.get();
    collision.otherCollider = self.get();
    collision.rigidbody = other->attachedRigidbody();
    collision.otherRigidbody = self->attachedRigidbody();
    // Velocity of the other collider as seen from self: if A falls at (0, -5) onto a resting B, A
    // is told (0, 5) and B (0, -5).
    collision.relativeVelocity = relativeVelocity;
    // Callbacks may add components; those wait for the next contact.
    receivers.clear();
    for (auto& c : self->gameObject()->components()) receivers.push_back(c.get());
    for (Component* c : receivers) {
      if (!TakesPart(self) || !TakesPart(other)) return;
      if (!c->isActiveAndEnabled()) continue;
      if (trigger)
        c->OnTriggerEnter2D(other.get());
      else
        c->OnCollisionEnter2D(collision);
    }
  }

  std::optional<b2World> world;
  std::vector<Began> began;
  std::unordered_map<Pair, Touch, PairHash> touching;
  int keeping = 0;
  int keptCount = 0;
  std::vector<Component*> receivers;
};

PhysicsWorld2D::PhysicsWorld2D() : impl_(std::make_unique<Impl>()) {
  Runtime::Current()->AddFixedStepSystem(this);
}

PhysicsWorld2D::~PhysicsWorld2D() {
  if (Runtime* rt = Runtime::Current()) rt->RemoveFixedStepSystem(this);
}

PhysicsWorld2D& PhysicsWorld2D::Current() {
  return Runtime::Current()->Service<PhysicsWorld2D>();
}

b2World& PhysicsWorld2D::box2d() {
  return *impl_->world;
}

Vector2 PhysicsWorld2D::gravity() const {
  return ToVector(impl_->world->GetGravity());
}

void PhysicsWorld2D::SetGravity(Vector2 g) {
  if (!physics_checks::Finite({g.x, g.y})) {
    physics_checks::LogRefused("Physics2D", "gravity");
    return;
  }
  impl_->world->SetGravity(b2Vec2(g.x, g.y));
}

// Box2D calls EndContact from within fn when fixtures or contacts go, so the counter must be
// raised around it. Otherwise the entry would be erased and the next step would report the touch
// again. Being a counter, it allows nested calls.
void PhysicsWorld2D::KeepingContacts(const std::function<void()>& fn) {
  ++impl_->keeping;
  fn();
  --impl_->keeping;
}

void PhysicsWorld2D::Simulate(float dt) {
  b2World& w = *impl_->world;
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) BodyLink::Of(b).PullTransform();
  w.Step(dt, kVelocityIterations, kPositionIterations);
  for (b2Body* b = w.GetBodyList(); b; b = b->GetNext()) {
    BodyLink& link = BodyLink::Of(b);
    // Bodies woken by a contact in the step are awake now; those that fell asleep moved first.
    if (link.movesThisStep() || (b->IsAwake() && b->IsEnabled() && b->GetType() != b2_staticBody))
      link.PushTransform();
  }
  // Must follow Step, which is where kept touches come back; run earlier, it would erase them and
  // they would be reported as new.
  impl_->DropStaleTouches();
}

void PhysicsWorld2D::SceneCleared() {
  // The world owns its bodies and joints, so replacing it while some remain would leave their
  // holders with dangling pointers.
  if (impl_->world->GetBodyCount() == 0 && impl_->world->GetJointCount() == 0) impl_->Fresh();
}

void PhysicsWorld2D::DeliverCallbacks() {
  std::vector<Impl::Began> batch;
  // Iterating over a local batch keeps the loop valid if a callback causes new touches to be
  // buffered.
  batch.swap(impl_->began);
  for (const Impl::Began& e : batch) {
    impl_->Deliver(e.a, e.b, e.trigger, e.velocityB - e.velocityA);
    impl_->Deliver(e.b, e.a, e.trigger, e.velocityA - e.velocityB);
  }
  // Keep the buffer's capacity for the next step.
  batch.clear();
  // Swapping when new touches have arrived would move them into the batch and lose them.
  if (impl_->began.empty()) impl_->began.swap(batch);
}

}  // namespace engine
