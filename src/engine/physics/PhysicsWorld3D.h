#pragma once
// The 3D bodies of a runtime, moved with the fixed step of the frame loop.

#include <vector>

#include "engine/Math.h"
#include "engine/Runtime.h"

namespace engine {

class Rigidbody;

/// One per runtime (Runtime::Service<PhysicsWorld3D>()), made when a Rigidbody is first
/// enabled. Each fixed step moves every enabled Rigidbody (see Rigidbody.h), in the order they
/// were enabled. It has no contacts to deliver.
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

  /// Starts and stops moving a body (called by Rigidbody when enabled and disabled).
  void Add(Rigidbody* body);
  void Remove(Rigidbody* body);

 private:
  Vector3 gravity_{0, -9.81f, 0};
  std::vector<Rigidbody*> bodies_;
};

}  // namespace engine
