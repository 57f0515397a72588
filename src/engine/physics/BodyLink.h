#pragma once
// Internal to the 2D physics binding: a Box2D body kept in step with its object's Transform.

#include <box2d/b2_body.h>

#include <vector>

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
  void PullTransform() {
    if (!RefreshChain()) Follow();
    movesThisStep_ = body_->IsEnabled() && body_->IsAwake() && body_->GetType() != b2_staticBody;
  }
  /// Writes the body's position (x, y; z is kept) and rotation about z into the Transform.
  void PushTransform();
  /// Whether the body may move in the coming step (noted by PullTransform): it is enabled,
  /// not static, and awake. A body that falls asleep in a step still moved in it.
  bool movesThisStep() const { return movesThisStep_; }

 private:
  // The local values of one Transform up the owner's parent chain, as last seen.
  struct Seen {
    const Transform* transform;
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 localScale;
  };

  // Moves the body to its Transform's world values, worked out anew since a Transform of the
  // chain was written (or set back when they are not finite).
  void Follow();
  void Remember();
  // Brings seen_ up to the chain's local values; true when they were all noted already, bit for
  // bit, and noted as giving the written world values (which then need no working out again).
  bool RefreshChain();
  // Whether the written values can stand for the noted chain: numbers, that compare equal.
  bool WrittenComparable() const {
    return writtenPosition_ == writtenPosition_ && writtenRotation_ == writtenRotation_;
  }

  b2World& world_;
  GameObject& owner_;
  b2Body* body_ = nullptr;
  Vector3 writtenPosition_;  // the Transform as this link last saw or wrote it
  Quaternion writtenRotation_;
  std::vector<Seen> seen_;  // owner first, root last
  bool seenValid_ = false;  // seen_ gives writtenPosition_ and writtenRotation_
  // A rotation and the angle about z it turns into, the last the link worked out each way (the
  // body's angle from a Transform's rotation, a Transform's rotation from the body's angle):
  // the same bits give the same answer, so a body that does not turn costs no sines.
  struct Turn {
    Quaternion rotation;
    float angle;
  };
  Turn turned_{{0, 0, 0, 1}, 0};
  Turn pushed_{{0, 0, 0, 1}, 0};
  bool movesThisStep_ = false;
};

}  // namespace engine
