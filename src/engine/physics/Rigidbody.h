#pragma once
// Rigidbody: a falling 3D body.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// A 3D body moved by the fixed step. A dynamic body (isKinematic false) on an active object
/// with the component enabled gains gravity × fixedDeltaTime of velocity each step (when
/// useGravity is set), then moves by its velocity and turns by its angular velocity; its
/// Transform is the body's pose. A kinematic body is moved by its Transform only.
///
/// There are no 3D collisions, by choice: the 3D bodies of the game are cut-off pieces that
/// fall away out of view, so nothing needs to touch them. Bodies pass through each other and
/// through everything else.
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
  /// Advances a dynamic body by dt seconds under gravity g.
  void Integrate(float dt, Vector3 g);

  bool isKinematic_ = false;
  bool useGravity_ = true;
  Vector3 velocity_;
  Vector3 angularVelocity_;
};

}  // namespace engine
