#pragma once
// Internal to the 2D physics binding: a Box2D body kept in step with its object's Transform.

#include <box2d/b2_body.h>

#include "engine/GameObject.h"

namespace engine {

/// Owns one Box2D body, made at the Transform's position and rotation about z, and destroyed
/// with the link. The body's user data points back at the link.
class BodyLink {
 public:
  BodyLink(b2World& world, GameObject& owner, b2BodyDef def);
  ~BodyLink();
  BodyLink(const BodyLink&) = delete;
  BodyLink& operator=(const BodyLink&) = delete;

  /// The link of a body made by a BodyLink.
  static BodyLink& Of(b2Body* body) {
    return *reinterpret_cast<BodyLink*>(body->GetUserData().pointer);
  }

  b2Body* body() const { return body_; }
  /// Moves the body to its Transform if the Transform was moved since the body last wrote
  /// it, and wakes it; a Transform that is not finite is refused, logged and set back.
  void PullTransform();
  /// Writes the body's position (x, y; z is kept) and rotation about z into the Transform.
  void PushTransform();
  /// Whether the body may move in the coming step (noted by PullTransform): it is enabled,
  /// not static, and awake. A body that falls asleep in a step still moved in it.
  bool movesThisStep() const { return movesThisStep_; }

 private:
  void Pull();
  void Remember();

  b2World& world_;
  GameObject& owner_;
  b2Body* body_ = nullptr;
  Vector3 writtenPosition_;  // the Transform as this link last saw or wrote it
  Quaternion writtenRotation_;
  bool movesThisStep_ = false;
};

}  // namespace engine
