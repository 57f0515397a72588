/*
 * World placement is worked out from local values by walking up the parent objects, and world
 * values are turned back into local ones by undoing the parent's placement. No result is cached
 * here, so a read sees the chain's current local values, and a setter writes only this object's
 * own field. ScreenRect is a separate path: it uses anchoredPosition, sizeDelta and local scale,
 * not localPosition.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"
#include "engine/Screen.h"

namespace engine {

Transform* Transform::parent() const {
  GameObject* p = owner_->parent();
  return p ? &p->transform() : nullptr;
}

namespace {

// A point given in the frame whose world values are w, in world space.
Vector3 PointIn(const Transform::World& w, Vector3 local) {
  // Scale comes first, then rotation, then the move. With scale 2, a quarter turn about z and
  // position (5, 0, 0), local (1, 0, 0) becomes (5, 2, 0).
  return w.position + w.rotation * Vector3::Scale(w.scale, local);
}

}  // namespace

Transform::World Transform::world() const {
  Transform* p = parent();
  if (!p) return {localPosition, localRotation, localScale};
  const World w = p->world();
  return {PointIn(w, localPosition), w.rotation * localRotation,
          Vector3::Scale(w.scale, localScale)};
}

Vector3 Transform::TransformPoint(Vector3 local) const {
  return PointIn(world(), local);
}

Vector3 Transform::InverseTransformPoint(Vector3 point) const {
  const World w = world();
  // Negating x, y and z inverts a quaternion only when it has unit length.
  Quaternion inv{-w.rotation.x, -w.rotation.y, -w.rotation.z, w.rotation.w};
  Vector3 v = inv * (point - w.position);
  const Vector3 s = w.scale;
  // An axis scaled to zero cannot be undone, so it gives 0 instead of a division by zero.
  return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

Vector3 Transform::position() const {
  Transform* p = parent();
  return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
  Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  Transform* p = parent();
  if (!p) {
    localRotation = world;
    return;
  }
  Quaternion pr = p->rotation();
  // World rotation is parent times local, so the parent's inverse must be multiplied on the left.
  localRotation = Quaternion{-pr.x, -pr.y, -pr.z, pr.w} * world;
}

Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale) : localScale;
}

Rect RectTransform::ScreenRect() const {
  Rect parentRect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  // Ancestors without a RectTransform are skipped; the nearest one that has it resolves its own
  // ancestors by recursion.
  for (GameObject* p = gameObject()->parent(); p; p = p->parent()) {
    if (RectTransform* rt = p->rectTransform()) {
      parentRect = rt->ScreenRect();
      break;
    }
  }
  Vector2 c = parentRect.center() + anchoredPosition;
  float w = sizeDelta.x * localScale.x, h = sizeDelta.y * localScale.y;
  // On a 1080 by 1920 screen, a parentless 200 by 100 widget at offset (0, 100) has its centre at
  // (540, 1060) and its corner at (440, 1010).
  return {c.x - w / 2, c.y - h / 2, w, h};
}

}  // namespace engine
