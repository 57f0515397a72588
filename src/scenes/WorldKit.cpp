/*
 * Creates tagged, placed world objects and puts sprites on them; callers run Place first and pass
 * its result to Sprite.
 */
#include "scenes/WorldKit.h"

namespace scenes {

engine::GameObject* Place(const std::string& name, const std::string& tag, engine::Vector3 at,
                          engine::GameObject* parent) {
  engine::GameObject* o = engine::GameObject::Create(name, parent);
  o->tag = tag;
  // The position is relative to the parent, so it is a world position only for a root object.
  o->transform().localPosition = at;
  return o;
}

engine::SpriteRenderer* Sprite(engine::GameObject* o, const std::string& picture,
                               engine::Vector2 size, int order) {
  auto* s = o->AddComponent<engine::SpriteRenderer>();
  s->sprite = picture;
  s->size = size;
  s->sortingOrder = order;
  return s;
}

}  // namespace scenes
