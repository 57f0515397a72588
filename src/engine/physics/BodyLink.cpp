/*
 * Keeps a Box2D body and its object's Transform in step in both directions. PullTransform compares
 * the parent chain's local values with those last seen and calls Follow only when something
 * differs; PushTransform writes the body's placement back. Both directions update the written
 * world values, which is how a later pull tells an outside move from the link's own write.
 */
#include "engine/physics/BodyLink.h"

#include <box2d/b2_world.h>

#include <cmath>
#include <cstring>

#include "engine/Log.h"
#include "engine/physics/PhysicsChecks.h"

namespace engine {
namespace {

// The rotation about z of a Transform rotation: the angle of its turned x axis.
float AngleOf(Quaternion r) {
  Vector3 right = r * Vector3{1, 0, 0};
  return std::atan2(right.y, right.x);
}

// Bit for bit: -0 and 0 differ, as they may in what follows from them.
template <typename T>
bool SameBits(const T& a, const T& b) {
  static_assert(sizeof(T) % sizeof(float) == 0, "made of floats only");
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

}  // namespace

BodyLink::BodyLink(b2World& world, GameObject& owner, b2BodyDef def)
    : world_(world), owner_(owner) {
  const Transform& t = owner.transform();
  Vector3 p = t.position();
  float angle = AngleOf(t.rotation());
  // With values that are not finite, the body keeps the position and angle already in def.
  if (physics_checks::Finite({p.x, p.y, angle})) {
    def.position.Set(p.x, p.y);
    def.angle = angle;
  }
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world.CreateBody(&def);
  Remember();
}

BodyLink::~BodyLink() {
  // The world must still exist here, so it has to outlive the link.
  world_.DestroyBody(body_);
}

void BodyLink::Remember() {
  const Transform::World w = owner_.transform().world();
  writtenPosition_ = w.position;
  writtenRotation_ = w.rotation;
  RefreshChain();
  seenValid_ = WrittenComparable();
}

bool BodyLink::RefreshChain() {
  // Starting from seenValid_ makes an unchanged chain still report false while its noted values do
  // not stand for the written ones.
  bool same = seenValid_;
  std::size_t i = 0;
  for (const GameObject* o = &owner_; o; o = o->parent(), ++i) {
    const Transform& t = o->transform();
    if (i == seen_.size()) {
      seen_.push_back({&t, t.localPosition, t.localRotation, t.localScale});
      same = false;
      continue;
    }
    Seen& s = seen_[i];
    if (same && s.transform == &t && SameBits(t.localPosition, s.localPosition) &&
        SameBits(t.localRotation, s.localRotation) && SameBits(t.localScale, s.localScale))
      continue;
    // After the first difference, the remaining levels are copied without comparing.
    same = false;
    s = {&t, t.localPosition, t.localRotation, t.localScale};
  }
  // The chain became shorter, as after a move to a higher parent, so stale entries are dropped.
  if (i != seen_.size()) {
    seen_.resize(i);
    same = false;
  }
  return same;
}

void BodyLink::Follow() {
  const Transform::World w = owner_.transform().world();
  const Vector3 p = w.position;
  const Quaternion r = w.rotation;
  // Local values changed but the world result did not, so the body is neither moved nor woken.
  if (p == writtenPosition_ && r == writtenRotation_) {
    seenValid_ = true;
    return;
  }
  if (!SameBits(r, turned_.rotation)) turned_ = {r, AngleOf(r)};
  const float angle = turned_.angle;
  if (!physics_checks::Finite({p.x, p.y, angle})) {
    physics_checks::LogRefused("Transform of '" + owner_.name + "'", "position or rotation");
    // Puts the body's last good placement back into the Transform.
    PushTransform();
    return;
  }
  body_->SetTransform(b2Vec2(p.x, p.y), angle);
  // SetTransform does not wake a sleeping body by itself.
  if (body_->GetType() != b2_staticBody) body_->SetAwake(true);
  writtenPosition_ = p;
  writtenRotation_ = r;
  // Only x, y and the angle were checked above; a NaN z leaves this false, so the next pull works
  // the values out again.
  seenValid_ = WrittenComparable();
}

void BodyLink::PushTransform() {
  Transform& t = owner_.transform();
  const b2Vec2& p = body_->GetPosition();
  float z = std::isfinite(writtenPosition_.z) ? writtenPosition_.z : 0.0f;
  t.SetPosition({p.x, p.y, z});
  const float angle = body_->GetAngle();
  if (!SameBits(angle, pushed_.angle))
    pushed_ = {Quaternion::AngleAxis(angle * Mathf::Rad2Deg, {0, 0, 1}), angle};
  t.SetRotation(pushed_.rotation);
  // Reads the values back after the write, since rounding through the parents may alter them;
  // otherwise the next pull could take this write for a move.
  Remember();
}

}  // namespace engine
