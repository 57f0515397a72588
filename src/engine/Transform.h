#pragma once
// Position, rotation and scale of a game object, relative to its parent.

#include "engine/Math.h"

namespace engine {

class GameObject;

/// Every game object has exactly one Transform. Local values are relative to the parent object;
/// world values are computed through the parent chain on every read, in one walk up it.
class Transform {
 public:
  explicit Transform(GameObject* owner) : owner_(owner) {}
  virtual ~Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale{1, 1, 1};

  GameObject* gameObject() const { return owner_; }
  /// The parent object's Transform, or null for a root object.
  Transform* parent() const;

  /// World position, rotation and scale (rotation ignored, as lossyScale) together.
  struct World {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  World world() const;

  Vector3 position() const;
  void SetPosition(Vector3 world);
  Quaternion rotation() const;
  void SetRotation(Quaternion world);
  /// World rotation as Euler angles in degrees.
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg.x, deg.y, deg.z)); }
  Vector3 localEulerAngles() const { return localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { localRotation = Quaternion::Euler(deg.x, deg.y, deg.z); }
  /// Product of the local scales up the parent chain (rotation ignored).
  Vector3 lossyScale() const;

  /// Moves by a world-space offset.
  void Translate(Vector3 delta) { SetPosition(position() + delta); }
  /// Rotates by Euler angles in degrees about the object's own axes.
  void Rotate(Vector3 deg) {
    localRotation = localRotation * Quaternion::Euler(deg.x, deg.y, deg.z);
  }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 up() const { return rotation() * Vector3{0, 1, 0}; }
  Vector3 right() const { return rotation() * Vector3{1, 0, 0}; }
  Vector3 forward() const { return rotation() * Vector3{0, 0, 1}; }

 private:
  GameObject* owner_;
};

/// The Transform of a screen widget: a rectangle in screen pixels (origin at the lower-left
/// corner of the screen, y up) placed relative to the centre of the parent's rectangle, or of
/// the whole screen for an object without a screen parent.
class RectTransform : public Transform {
 public:
  using Transform::Transform;

  /// Offset of this rectangle's centre from the parent rectangle's centre, in pixels.
  Vector2 anchoredPosition;
  /// Width and height in pixels (before the local scale).
  Vector2 sizeDelta{100, 100};

  /// Where this widget is on the screen: parent placement, offset and local scale applied.
  Rect ScreenRect() const;
};

}  // namespace engine
