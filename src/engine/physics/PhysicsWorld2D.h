#pragma once
// The 2D physics world of a runtime: Box2D, stepped with the fixed step of the frame loop.

#include <functional>
#include <memory>

#include "engine/Math.h"
#include "engine/Runtime.h"

class b2World;

namespace engine {

/// One per runtime (Runtime::Service<PhysicsWorld2D>(), or PhysicsWorld2D::Current()), made
/// when a 2D physics component first needs it. Units are metres, kilograms and seconds.
///
/// One fixed step (Simulate):
///   1. every body whose Transform was moved since the body last wrote it is moved to the
///      Transform (this is how kinematic and static bodies follow their Transform);
///   2. Box2D steps (8 velocity and 3 position iterations);
///   3. the Transforms of the awake dynamic and kinematic bodies are set from their bodies.
///
/// Contacts: Box2D reports them inside its step, while the world must not change, so the
/// binding only notes them there. DeliverCallbacks then hands each new touch of a collider pair
/// (one per pair, however many shapes touch) to the components of both objects: first to the
/// first object's, then to the second's, in the order Box2D found them. Before each component
/// is called the pair is checked again: once either collider is disabled, or either object is
/// deactivated or marked for destruction, the rest of that contact is dropped, so an object
/// changed by a callback gets no further callbacks from the step.
class PhysicsWorld2D final : public FixedStepSystem {
 public:
  PhysicsWorld2D();
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  /// The world of the live runtime (made on first use).
  static PhysicsWorld2D& Current();

  /// Acceleration of bodies with gravity scale 1, in m/s² (0, -9.81 to start with).
  Vector2 gravity() const;
  /// Sets the gravity; a value that is not finite is refused and logged.
  void SetGravity(Vector2 g);

  /// Runs one step of dt seconds (see the class comment).
  void Simulate(float dt) override;
  /// Hands out the contacts buffered by the last Simulate.
  void DeliverCallbacks() override;
  /// When no body is left, replaces the Box2D world by a new one under the default gravity: its
  /// contact order then depends only on the bodies the next scene makes.
  void SceneCleared() override;

  // For the physics components of the binding ---------------------------------------------------
  /// The Box2D world.
  b2World& box2d();
  /// Runs fn, which replaces a collider's shapes, so that touches that go on across the
  /// replacement are not reported as new ones.
  void KeepingContacts(const std::function<void()>& fn);

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
