#pragma once
// Rigidbody: a falling 3D body.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// A 3D body moved by the fixed step. A dynamic body (isKinematic false) on an active object
/// with the component enabled gains gravity × fixedDeltaTime of velocity each step (when
/// useGravity is set), then moves by its velocity and turns by its angular velocity; its
/// Transform is the body's pose (moving the Transform places the body there). A kinematic body
/// is moved by its Transform only. Its mass is 1.
///
/// With a BoxCollider on the same object the body collides: it comes to rest on, slides off and
/// tips over the other colliders (fixed boxes and other bodies). Without one it passes through
/// everything. Contacts are resolved by the physics; no callbacks are delivered for them.
class Rigidbody : public Component {
 public:
  bool isKinematic() const { return isKinematic_; }
  /// Becoming kinematic zeroes both velocities, so a body dropped again starts from rest.
  void SetIsKinematic(bool on);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on) { useGravity_ = on; }
  /// Linear velocity in m/s.
  Vector3 velocity() const { return velocity_; }
  /// Sets the velocity; a value that is not finite is refused and logged.
  void SetVelocity(Vector3 v);
  /// Angular velocity in radians per second about the world axes.
  Vector3 angularVelocity() const { return angularVelocity_; }
  /// Sets the angular velocity; a value that is not finite is refused and logged.
  void SetAngularVelocity(Vector3 w);

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld3D;

  bool isKinematic_ = false;
  bool useGravity_ = true;
  Vector3 velocity_;
  Vector3 angularVelocity_;
};

}  // namespace engine
