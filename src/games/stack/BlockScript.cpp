/*
 * Moves a slab between two end points at a steady speed. setPositions supplies the ends and the
 * first goal; each frame then chooses the goal before stepping toward it.
 */
#include "games/stack/BlockScript.h"

#include "engine/Time.h"

namespace stack {
namespace {

// The engines' vector equality: equal to within 0.00001.
bool Same(engine::Vector3 a, engine::Vector3 b) {
  return (a - b).magnitude() < 1e-5f;
}

}  // namespace

void BlockScript::setPositions(engine::Vector3 point1, engine::Vector3 point2) {
  pointA = point1;
  pointB = point2;
  target = pointA;
}

void BlockScript::Update() {
  engine::Vector3 p = transform().position();
  // The slab can turn up to 0.1 short of an end.
  if (engine::Vector3::Distance(p, target) < 0.1f) target = Same(target, pointB) ? pointA : pointB;
  const engine::Vector3 to = target - p;
  const float step = speed * engine::Time::deltaTime();
  const float left = to.magnitude();
  // A step that would pass the goal lands on it instead; at speed 2 and a frame of 0.05 s, the
  // step is 0.1.
  transform().SetPosition(left <= step || left == 0 ? target : p + to * (step / left));
}

}  // namespace stack
