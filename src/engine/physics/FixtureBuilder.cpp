/*
 * Turns local shapes into Box2D fixtures on a given body. Each Add method scales its input, raises
 * sizes that are too small, logs that, and hands the shape to Add(). There the collider's
 * material, trigger flag and address are attached, and the new fixture is appended to the caller's
 * list, which the caller later uses to destroy it.
 */
#include "engine/physics/FixtureBuilder.h"

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsChecks.h"

namespace engine {
namespace {

using physics_checks::Show;

std::string ShowPair(Vector2 v) {
  return "(" + Show(v.x) + ", " + Show(v.y) + ")";
}

}  // namespace

FixtureBuilder::FixtureBuilder(const Collider2D& collider, b2Body& body,
                               std::vector<b2Fixture*>& out)
    : collider_(collider), body_(body), out_(out) {
  Vector3 s = collider.transform().lossyScale();
  // Absolute values keep sizes positive on a mirrored object: a scale of (-2, 1) becomes (2, 1).
  scale_ = {std::abs(s.x), std::abs(s.y)};
}

void FixtureBuilder::LogClamped(const std::string& what, const std::string& from,
                                const std::string& to) const {
  Debug::LogWarning(collider_.Describe() + ": " + what + " " + from +
                    " m is below the smallest shape size; clamped to " + to + " m");
}

void FixtureBuilder::AddBox(Vector2 center, Vector2 size) {
  Vector2 scaled{size.x * scale_.x, size.y * scale_.y};
  // Each side is clamped alone: (2, 0.001) becomes (2, 0.01).
  Vector2 used{AtLeastMin(scaled.x), AtLeastMin(scaled.y)};
  if (!(used == scaled)) LogClamped("size", ShowPair(scaled), ShowPair(used));
  b2PolygonShape box;
  // SetAsBox takes half extents, hence the division by 2.
  box.SetAsBox(used.x / 2, used.y / 2, b2Vec2(center.x * scale_.x, center.y * scale_.y), 0);
  Add(box);
}

void FixtureBuilder::AddCircle(Vector2 center, float radius) {
  // A circle cannot become an ellipse, so the larger scale wins: radius 0.5 at scale (2, 3) gives
  // 1.5.
  float scaled = radius * std::max(scale_.x, scale_.y);
  float used = AtLeastMin(scaled);
  if (used != scaled) LogClamped("radius", Show(scaled), Show(used));
  b2CircleShape circle;
  circle.m_p.Set(center.x * scale_.x, center.y * scale_.y);
  circle.m_radius = used;
  Add(circle);
}

void FixtureBuilder::AddEdge(Vector2 a, Vector2 b) {
  Vector2 pa{a.x * scale_.x, a.y * scale_.y};
  Vector2 pb{b.x * scale_.x, b.y * scale_.y};
  float length = (pb - pa).magnitude();
  if (length < kMinSize) {
    // Lengthen along the segment's own direction; a point-sized one along x.
    Vector2 dir = length > 0 ? (pb - pa) / length : Vector2{1, 0};
    // The first point stays put and the second moves: (0, 0) to (0.004, 0) ends at (0.01, 0).
    pb = pa + dir * kMinSize;
    LogClamped("segment length", Show(length), Show(kMinSize));
  }
  b2EdgeShape edge;
  edge.SetTwoSided(b2Vec2(pa.x, pa.y), b2Vec2(pb.x, pb.y));
  Add(edge);
}

void FixtureBuilder::Add(const b2Shape& shape) {
  b2FixtureDef def;
  // CreateFixture clones the shape, so the callers' local shape objects may go out of scope
  // afterwards.
  def.shape = &shape;
  def.density = 1;  // the Rigidbody2D sets the real mass afterwards
  def.friction = collider_.sharedMaterial().friction;
  def.restitution = collider_.sharedMaterial().bounciness;
  def.isSensor = collider_.isTrigger();
  // Contact callbacks recover the collider from this pointer, so the fixture must not outlive it.
  def.userData.pointer = reinterpret_cast<uintptr_t>(&collider_);
  out_.push_back(body_.CreateFixture(&def));
}

}  // namespace engine
