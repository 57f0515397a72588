#pragma once
// Rigidbody2D: puts its object under 2D physics.

#include <memory>

#include "engine/Component.h"
#include "engine/Math.h"

class b2Body;

namespace engine {

class BodyLink;

enum class RigidbodyType2D {
  Dynamic,    ///< moved by gravity, forces and contacts; its Transform follows it
  Kinematic,  ///< moved by its velocity or its Transform only; pushes dynamic bodies
  Static,     ///< does not move unless its Transform is moved
};

enum class ForceMode2D {
  Force,    ///< a force acting for one fixed step: velocity change = force × fixedDeltaTime / mass
  Impulse,  ///< at once: velocity change = impulse / mass
};

enum class RigidbodySleepMode2D {
  NeverSleep,   ///< always simulated, even at rest
  StartAwake,   ///< falls asleep after resting a while and wakes when touched
  StartAsleep,  ///< as StartAwake, but asleep until something touches or moves it
};

/// The body of its object in the 2D physics world (see PhysicsWorld2D for the step). The
/// colliders of the same object move with it. One per object.
///
/// Lifetime: the body is made when the component wakes, at the Transform's position and
/// rotation about z. It takes part in the simulation while the component is enabled on an
/// active object and `simulated` is set. Moving the Transform moves the body there before the
/// next step; after each step the Transform gets the body's position (z kept) and a rotation
/// about z. Removing the component (Object::Destroy, at the end of the frame) leaves its
/// colliders where they are as static geometry, so they still stop other bodies, and touches
/// that go on are not reported again.
///
/// Properties may be set before the body exists (while a scene or template is being built);
/// the body takes them when it is made. Values that are not finite are refused and logged.
class Rigidbody2D : public Component {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return bodyType_; }
  /// Changes the body type at once; the velocity is kept (a static body has none).
  void SetBodyType(RigidbodyType2D type);

  /// Linear velocity in m/s.
  Vector2 velocity() const;
  void SetVelocity(Vector2 velocity);
  /// Angular velocity in degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  /// Mass in kg (1 to start with), spread over the colliders' shapes.
  float mass() const { return mass_; }
  /// Sets the mass; zero or negative is clamped to 0.0001 kg and logged.
  void SetMass(float kg);
  /// Multiplies the world's gravity for this body (1 to start with).
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  /// How fast the spin dies away by itself, per second (0 to start with: it never does). It
  /// leaves the flight of a thrown body alone; a body rolling on a surface slows down.
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  /// While false, the body and its colliders are out of the simulation: no motion, no contacts.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);
  RigidbodySleepMode2D sleepMode() const { return sleepMode_; }
  void SetSleepMode(RigidbodySleepMode2D mode);

  /// Changes the velocity of a dynamic body at once as the mode says (see ForceMode2D); on a
  /// kinematic or static body it does nothing.
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider2D;
  /// The Box2D body, or null before the component wakes and once it is being removed.
  b2Body* body() const;
  /// Gives the body our mass, keeping the shape of its mass distribution.
  void ApplyMass();
  void ApplySimulated();

  std::unique_ptr<BodyLink> link_;
  RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
  Vector2 velocity_;
  float angularVelocity_ = 0;  // degrees per second
  float mass_ = 1;
  float gravityScale_ = 1;
  float angularDrag_ = 0;
  bool simulated_ = true;
  RigidbodySleepMode2D sleepMode_ = RigidbodySleepMode2D::StartAwake;
};

}  // namespace engine
