#pragma once
// Creating, destroying and finding game objects in the live runtime.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Runtime.h"

namespace engine {

/// A recipe for an object tree: a function that builds it and returns its root.
using Template = std::function<GameObject*()>;

namespace Object {
/// Builds the template and places its root at a world position and rotation (under parent when
/// given). Awake/OnEnable of the new objects run once the whole tree is built.
GameObject* Instantiate(const Template& recipe, Vector3 position = {},
                        Quaternion rotation = Quaternion::identity(), GameObject* parent = nullptr);
/// Marks the object (and its descendants) for destruction after delay seconds of game time, at
/// the end of that frame. Destroying an object twice, or one already freed, does nothing more.
void Destroy(GameObject* obj, float delay = 0);
/// Removes a component at the end of the frame (OnDisable, OnDestroy, then freed).
void Destroy(Component* c);
/// Keeps the root of obj alive across scene loads.
void DontDestroyOnLoad(GameObject* obj);

/// The first active object with this exact tag, in creation order, or null.
GameObject* FindWithTag(std::string_view tag);
/// Every active object with this exact tag, in creation order.
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
/// An active object by name or name path "a/b/c" (the path's last names must match the
/// object's own and its ancestors'), or null.
GameObject* Find(std::string_view path);
/// As Find, inactive objects included.
GameObject* FindIncludingInactive(std::string_view path);

/// The first active, enabled component of type T, or null.
template <class T>
T* FindObjectOfType() {
  for (auto& o : Runtime::Current()->objects()) {
    if (!o || o->destroyed() || !o->activeInHierarchy()) continue;
    for (T* t : o->GetComponents<T>())
      if (t->isActiveAndEnabled()) return t;
  }
  return nullptr;
}
}  // namespace Object

}  // namespace engine
