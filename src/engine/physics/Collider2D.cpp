/*
 * Creates, replaces and removes a collider's fixtures as it is enabled, changed or disabled.
 * Setters store a value and call Rebuild(), and the subclass supplies the shapes through
 * AddShapes(). The fixtures go on the object's Rigidbody2D body if there is one, else on a static
 * body owned here.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include "engine/Log.h"
#include "engine/physics/BodyLink.h"
#include "engine/physics/FixtureBuilder.h"
#include "engine/physics/PhysicsChecks.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

// Defined here because the unique_ptr member needs the complete BodyLink type, which the header
// only declares.
Collider2D::Collider2D() = default;
Collider2D::~Collider2D() = default;

std::string Collider2D::Describe() const {
  return std::string(TypeName()) + " on '" + gameObject()->name + "'";
}

void Collider2D::SetIsTrigger(bool on) {
  if (isTrigger_ == on) return;
  isTrigger_ = on;
  Rebuild();
}

void Collider2D::SetOffset(Vector2 offset) {
  if (!physics_checks::Finite({offset.x, offset.y})) {
    physics_checks::LogRefused(Describe(), "offset");
    return;
  }
  offset_ = offset;
  Rebuild();
}

void Collider2D::SetSharedMaterial(PhysicsMaterial2D material) {
  if (!physics_checks::Finite({material.friction, material.bounciness}) || material.friction < 0 ||
      material.bounciness < 0) {
    Debug::LogError(Describe() +
                    ": material refused (friction and bounciness must be finite and not negative)");
    return;
  }
  material_ = material;
  Rebuild();
}

void Collider2D::OnEnable() {
  CreateFixtures();
}

void Collider2D::OnDisable() {
  // Must precede the reset: destroying the static body would leave dangling pointers in fixtures_.
  DestroyFixtures();
  staticBody_.reset();
}

void Collider2D::Rebuild() {
  if (!isActiveAndEnabled()) return;
  // Destroying fixtures ends their contacts; this wrapper keeps a continuing touch from being
  // reported as a new one.
  PhysicsWorld2D::Current().KeepingContacts([this] {
    DestroyFixtures();
    CreateFixtures();
  });
}

void Collider2D::CreateFixtures() {
  Rigidbody2D* rb = GetComponent<Rigidbody2D>();
  // A Rigidbody2D without a body is treated like none at all.
  b2Body* body = rb ? rb->body() : nullptr;
  if (body) {
    rigidbody_ = rb;
    staticBody_.reset();
  } else {
    if (!staticBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      staticBody_ =
          std::make_unique<BodyLink>(PhysicsWorld2D::Current().box2d(), *gameObject(), def);
    }
    body = staticBody_->body();
  }
  FixtureBuilder builder(*this, *body, fixtures_);
  AddShapes(builder);
  if (rigidbody_) rigidbody_->ApplyMass();
}

void Collider2D::DestroyFixtures() {
  for (b2Fixture* f : fixtures_) f->GetBody()->DestroyFixture(f);
  fixtures_.clear();
  if (Rigidbody2D* rb = rigidbody_) {
    // Cleared before ApplyMass(), so the collider no longer counts as attached while the mass is
    // recomputed.
    rigidbody_ = nullptr;
    rb->ApplyMass();
  }
}

}  // namespace engine
