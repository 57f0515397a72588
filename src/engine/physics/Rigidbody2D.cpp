#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsChecks.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace engine {
namespace {

constexpr float kMinMass = 1e-4f;

b2BodyType ToBox2d(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic:
      return b2_kinematicBody;
    case RigidbodyType2D::Static:
      return b2_staticBody;
    default:
      return b2_dynamicBody;
  }
}

// True when every value is finite; otherwise logs that `what` was refused.
bool Accept(const Rigidbody2D& rb, std::initializer_list<float> values, const char* what) {
  if (physics_checks::Finite(values)) return true;
  physics_checks::LogRefused("Rigidbody2D on '" + rb.gameObject()->name + "'", what);
  return false;
}

}  // namespace

Rigidbody2D::Rigidbody2D() = default;
Rigidbody2D::~Rigidbody2D() = default;

b2Body* Rigidbody2D::body() const {
  return link_ ? link_->body() : nullptr;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == bodyType_) return;
  bodyType_ = type;
  if (b2Body* b = body()) {
    // Box2D drops the body's contacts on a type change; touches that go on are not new ones.
    PhysicsWorld2D::Current().KeepingContacts([&] { b->SetType(ToBox2d(type)); });
    ApplyMass();
  }
}

Vector2 Rigidbody2D::velocity() const {
  if (b2Body* b = body()) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
  return velocity_;
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (!Accept(*this, {v.x, v.y}, "velocity")) return;
  velocity_ = v;
  if (b2Body* b = body()) b->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
  if (b2Body* b = body()) return b->GetAngularVelocity() * Mathf::Rad2Deg;
  return angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!Accept(*this, {degreesPerSecond}, "angular velocity")) return;
  angularVelocity_ = degreesPerSecond;
  if (b2Body* b = body()) b->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetMass(float kg) {
  if (!Accept(*this, {kg}, "mass")) return;
  if (kg < kMinMass) {
    Debug::LogWarning("Rigidbody2D on '" + gameObject()->name + "': mass " +
                      physics_checks::Show(kg) + " kg clamped to " +
                      physics_checks::Show(kMinMass) + " kg");
    kg = kMinMass;
  }
  mass_ = kg;
  ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!Accept(*this, {scale}, "gravity scale")) return;
  gravityScale_ = scale;
  if (b2Body* b = body()) b->SetGravityScale(scale);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  if (!Accept(*this, {drag}, "angular drag")) return;
  angularDrag_ = std::max(0.0f, drag);
  if (b2Body* b = body()) b->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetSimulated(bool on) {
  simulated_ = on;
  ApplySimulated();
}

void Rigidbody2D::SetSleepMode(RigidbodySleepMode2D mode) {
  sleepMode_ = mode;
  if (b2Body* b = body()) b->SetSleepingAllowed(mode != RigidbodySleepMode2D::NeverSleep);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  if (!Accept(*this, {force.x, force.y}, "force")) return;
  if (bodyType_ != RigidbodyType2D::Dynamic) return;
  // Applying the whole step's velocity change now is what Box2D's integrator would do with
  // the force over the next step, and it also works before the body exists.
  float scale = mode == ForceMode2D::Force ? Time::fixedDeltaTime() / mass_ : 1.0f / mass_;
  SetVelocity(velocity() + force * scale);
}

void Rigidbody2D::Awake() {
  b2BodyDef def;
  def.type = ToBox2d(bodyType_);
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  def.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
  def.gravityScale = gravityScale_;
  def.angularDamping = angularDrag_;
  def.allowSleep = sleepMode_ != RigidbodySleepMode2D::NeverSleep;
  def.awake = sleepMode_ != RigidbodySleepMode2D::StartAsleep;
  def.enabled = false;  // OnEnable switches it on
  link_ = std::make_unique<BodyLink>(PhysicsWorld2D::Current().box2d(), *gameObject(), def);
  // Colliders made before this body stood alone as static geometry; they join it now.
  for (Collider2D* c : gameObject()->GetComponents<Collider2D>()) c->Rebuild();
  ApplyMass();
}

void Rigidbody2D::OnEnable() {
  ApplySimulated();
}
void Rigidbody2D::OnDisable() {
  ApplySimulated();
}

void Rigidbody2D::OnDestroy() {
  // Take the body out of reach first, so the colliders rebuild as static geometry where the
  // body left them.
  std::unique_ptr<BodyLink> leaving = std::move(link_);
  for (Collider2D* c : gameObject()->GetComponents<Collider2D>())
    if (c->attachedRigidbody() == this) c->Rebuild();
}

void Rigidbody2D::ApplySimulated() {
  b2Body* b = body();
  bool on = simulated_ && isActiveAndEnabled();
  if (!b || b->IsEnabled() == on) return;
  // Switching off is also the first half of removing the component; touches that go on once
  // its colliders are static geometry are not new ones.
  PhysicsWorld2D::Current().KeepingContacts([&] { b->SetEnabled(on); });
}

void Rigidbody2D::ApplyMass() {
  b2Body* b = body();
  if (!b || b->GetType() != b2_dynamicBody) return;
  b->ResetMassData();
  b2MassData shape;
  b->GetMassData(&shape);
  b2MassData md;
  md.mass = mass_;
  md.center = shape.center;
  md.I = 0;
  if (shape.mass > 0) {
    // Box2D's inertia is about the body origin; scale the part about the centre of mass.
    float centre2 = b2Dot(shape.center, shape.center);
    float aboutCentre = shape.I - shape.mass * centre2;
    md.I = aboutCentre * (mass_ / shape.mass) + mass_ * centre2;
  }
  b->SetMassData(&md);
}

}  // namespace engine
