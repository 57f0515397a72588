#pragma once
// Small scenes for the physics tests: grounds, balls, boxes and a component that records the
// contact callbacks it is given.

#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

/// Records every contact callback; `onContact` (when set) runs after each one is recorded.
class ContactRecorder : public engine::Component {
 public:
  std::vector<std::string> collisionTags;  // tag of the other object, per OnCollisionEnter2D
  std::vector<engine::Collision2D> collisions;
  std::vector<std::string> triggerTags;  // tag of the other collider's object, per OnTriggerEnter2D
  std::function<void()> onContact;

  void OnCollisionEnter2D(const engine::Collision2D& c) override {
    collisionTags.push_back(c.gameObject->tag);
    collisions.push_back(c);
    if (onContact) onContact();
  }
  void OnTriggerEnter2D(engine::Collider2D* other) override {
    triggerTags.push_back(other->gameObject()->tag);
    if (onContact) onContact();
  }
  std::size_t total() const { return collisionTags.size() + triggerTags.size(); }
};

inline engine::GameObject* Place(const std::string& name, const std::string& tag,
                                 engine::Vector2 position) {
  engine::GameObject* o = engine::GameObject::Create(name);
  o->tag = tag;
  o->transform().SetPosition(position);
  return o;
}

/// A static box whose top is at y = top.
inline engine::GameObject* Ground(const std::string& name = "Ground", float top = 0, float x = 0,
                                  float width = 40) {
  engine::GameObject* o = Place(name, "Floor", {x, top - 0.5f});
  o->AddComponent<engine::BoxCollider2D>()->SetSize({width, 1});
  return o;
}

/// A dynamic ball.
inline engine::GameObject* Ball(engine::Vector2 position, float radius = 0.25f,
                                const std::string& name = "Ball") {
  engine::GameObject* o = Place(name, "Player", position);
  o->AddComponent<engine::Rigidbody2D>();
  o->AddComponent<engine::CircleCollider2D>()->SetRadius(radius);
  return o;
}

/// A box with a Rigidbody2D of the given type.
inline engine::GameObject* Box(const std::string& name, engine::Vector2 position,
                               engine::RigidbodyType2D type = engine::RigidbodyType2D::Dynamic,
                               engine::Vector2 size = {1, 1}, const std::string& tag = "Cube") {
  engine::GameObject* o = Place(name, tag, position);
  o->AddComponent<engine::Rigidbody2D>()->SetBodyType(type);
  o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
  return o;
}

inline engine::Vector2 Position(engine::GameObject* o) {
  return static_cast<engine::Vector2>(o->transform().position());
}

inline float Speed(engine::GameObject* o) {
  return o->GetComponent<engine::Rigidbody2D>()->velocity().magnitude();
}

}  // namespace physics_test
