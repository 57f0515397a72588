#pragma once
// What a component learns about a solid contact in OnCollisionEnter2D.

#include "engine/GameObject.h"
#include "engine/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

/// The pointers stay valid for the duration of the callback. As in the engines this follows,
/// `collider` is the incoming (other) collider and `otherCollider` the receiver's own.
struct Collision2D {
  /// The other object.
  GameObject* gameObject = nullptr;
  /// The other object's collider.
  Collider2D* collider = nullptr;
  /// The receiving object's collider that was touched.
  Collider2D* otherCollider = nullptr;
  /// The other object's Rigidbody2D, or null for static geometry.
  Rigidbody2D* rigidbody = nullptr;
  /// The receiving object's Rigidbody2D, or null for static geometry.
  Rigidbody2D* otherRigidbody = nullptr;
  /// Velocity of the other body relative to the receiver's at the first contact point, taken
  /// as the touch began (before the bodies pushed each other apart), in m/s.
  Vector2 relativeVelocity;

  Transform& transform() const { return gameObject->transform(); }
};

}  // namespace engine
