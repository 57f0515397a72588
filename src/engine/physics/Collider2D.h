#pragma once
// The base of the 2D colliders: the shapes of an object under 2D physics.

#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Fixture;

namespace engine {

class BodyLink;
class FixtureBuilder;
class Rigidbody2D;

/// Friction and bounciness of a collider's surface.
struct PhysicsMaterial2D {
  /// Coulomb friction, 0 or more.
  float friction = 0.4f;
  /// Restitution, from 0 (no bounce) to 1.
  float bounciness = 0;
};

/// A collider moves with the Rigidbody2D of its own object. Without one (or once that is
/// removed) it is static geometry that stays where its Transform puts it and follows the
/// Transform when that is moved. Colliders of child objects do not join a parent's body.
///
/// The shapes exist while the collider is enabled on an active object: enabling builds them,
/// disabling (or deactivating the object) removes them at once, and contacts of the last step
/// not yet delivered for this collider are dropped. They are built from the current size,
/// offset and the Transform's scale; changing a property rebuilds them, a later change of scale
/// is not followed.
///
/// Contacts happen only where at least one of the two bodies is dynamic: kinematic and static
/// bodies never touch each other or each other's triggers. A trigger is noticed when the two
/// overlap at the end of a step, so keep triggers thicker than a body travels in one step.
class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  /// A trigger reports overlaps (OnTriggerEnter2D) and pushes nothing.
  void SetIsTrigger(bool on);
  /// Centre of the shape in the object's local space, in metres before scaling.
  Vector2 offset() const { return offset_; }
  /// Sets the offset; a value that is not finite is refused and logged.
  void SetOffset(Vector2 offset);
  PhysicsMaterial2D sharedMaterial() const { return material_; }
  /// Sets friction and bounciness; negative or non-finite values are refused and logged.
  void SetSharedMaterial(PhysicsMaterial2D material);

  /// The Rigidbody2D this collider moves with, or null while it is static geometry or off.
  Rigidbody2D* attachedRigidbody() const { return rigidbody_; }

  /// "<type> on '<object>'", for log lines.
  std::string Describe() const;

  void OnEnable() override;
  void OnDisable() override;

 protected:
  /// Rebuilds the shapes after a property changed; does nothing while the collider is off.
  void Rebuild();

 private:
  friend class Rigidbody2D;
  /// Adds this collider's shapes, in the object's local space.
  virtual void AddShapes(FixtureBuilder& builder) const = 0;
  virtual const char* TypeName() const = 0;
  void CreateFixtures();
  void DestroyFixtures();

  bool isTrigger_ = false;
  Vector2 offset_;
  PhysicsMaterial2D material_;
  Rigidbody2D* rigidbody_ = nullptr;
  std::unique_ptr<BodyLink> staticBody_;  // while there is no Rigidbody2D to move with
  std::vector<b2Fixture*> fixtures_;
};

}  // namespace engine
