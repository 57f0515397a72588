#pragma once
// BoxCollider: the box a 3D body collides with.

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {

/// A box centred on its object's position, turned with it and `size` in the object's local
/// units (the object's scale applies). On an object with a Rigidbody it is that body's shape:
/// a dynamic body is stopped, pushed and tipped by the other boxes it meets. Without a
/// Rigidbody it is a fixed obstacle that stays where its Transform puts it (the game may move
/// it; contacts never do). Only enabled colliders on active objects take part.
class BoxCollider : public Component {
 public:
  /// Size in local units; each side of the box in the world is at least 0.01.
  Vector3 size{1, 1, 1};

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
