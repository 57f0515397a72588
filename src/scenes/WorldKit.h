#pragma once
// Small builders of the world objects game scenes are made of (as Widgets.h is for screen
// objects): a placed, tagged object and a sprite on it.

#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/SpriteRenderer.h"

namespace scenes {

/// An object with this name and tag at a local position under parent (a root when null).
engine::GameObject* Place(const std::string& name, const std::string& tag, engine::Vector3 at,
                          engine::GameObject* parent = nullptr);
/// A sprite of this picture, size (world units) and sorting order on the object.
engine::SpriteRenderer* Sprite(engine::GameObject* o, const std::string& picture,
                               engine::Vector2 size, int order = 0);

}  // namespace scenes
