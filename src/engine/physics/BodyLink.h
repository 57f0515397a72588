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
  void PullTransform();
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

  void Pull();
  void Remember();
  // Notes the chain's local values, from which the world values now in writtenPosition_ and
  // writtenRotation_ follow (none noted when those are not numbers: they never compare equal).
  void NoteChain();
  // Whether every Transform of the chain holds, bit for bit, the values NoteChain saw: its world
  // position and rotation are then the ones written, without working them out again.
  bool ChainUnchanged() const;

  b2World& world_;
  GameObject& owner_;
  b2Body* body_ = nullptr;
  Vector3 writtenPosition_;  // the Transform as this link last saw or wrote it
  Quaternion writtenRotation_;
  std::vector<Seen> seen_;  // owner first, root last; empty when nothing is noted
  bool movesThisStep_ = false;
};

}  // namespace engine
