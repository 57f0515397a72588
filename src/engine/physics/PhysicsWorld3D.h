#pragma once
// The 3D bodies and colliders of a runtime, simulated with the fixed step of the frame loop
// (Bullet underneath).

#include <memory>

#include "engine/Math.h"
#include "engine/Runtime.h"

namespace engine {

class BoxCollider;
class Rigidbody;

/// One per runtime (Runtime::Service<PhysicsWorld3D>()), made when a Rigidbody or BoxCollider is
/// first enabled. Each fixed step first takes every pose the game set (a Transform moved or
/// scaled since the last step), then moves every enabled dynamic Rigidbody (see Rigidbody.h)
/// and resolves its contacts with the enabled BoxColliders, then writes the dynamic bodies'
/// poses and velocities back. The same calls in the same order give the same motion. It has
/// no contact callbacks to deliver.
class PhysicsWorld3D final : public FixedStepSystem {
 public:
  PhysicsWorld3D();
  ~PhysicsWorld3D() override;
  PhysicsWorld3D(const PhysicsWorld3D&) = delete;
  PhysicsWorld3D& operator=(const PhysicsWorld3D&) = delete;

  /// The 3D physics of the live runtime (made on first use).
  static PhysicsWorld3D& Current();

  /// Acceleration of bodies that use gravity, in m/s² (0, -9.81, 0 to start with).
  Vector3 gravity() const { return gravity_; }
  /// Sets the gravity; a value that is not finite is refused and logged.
  void SetGravity(Vector3 g);

  void Simulate(float dt) override;
  void DeliverCallbacks() override {}
  /// When no body or collider is left, replaces the Bullet world by a new one under the default
  /// gravity: what it does next depends only on the bodies the next scene makes.
  void SceneCleared() override;

  /// Starts and stops simulating a body or a collider (called by them when enabled and
  /// disabled). A Rigidbody and a BoxCollider on the same object make one colliding body.
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);
  void Add(BoxCollider* box);
  void Remove(BoxCollider* box);

 private:
  struct Bullet;
  Vector3 gravity_{0, -9.81f, 0};
  std::unique_ptr<Bullet> bullet_;
};

}  // namespace engine
