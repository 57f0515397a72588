#pragma once
// Game objects: a name, a tag, an active flag, a place in the hierarchy, a Transform and the
// components that give the object its behaviour.
//
// Activation: an object is active in the hierarchy when it and all its ancestors are active.
// When that changes, every component of the object and of its descendants is told, in
// hierarchy order: Awake (once, the first time the object is active), then OnEnable if the
// component is enabled; or OnDisable when it stops being active. Deactivation also stops the
// routines and timed invocations its components own.
//
// Lifetime: objects belong to the runtime. Object::Destroy marks an object; it is skipped by
// the frame phases at once, still answers "alive" (its Ref stays valid) until the end of the
// frame, and is then told OnDisable and OnDestroy and freed together with its descendants.

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Transform.h"

namespace engine {

class Component;
class Runtime;

class GameObject {
 public:
  /// Creates an active object with a plain Transform, as a child of parent when given.
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  /// Creates an active screen object with a RectTransform of this offset and size.
  static GameObject* CreateUI(std::string name, GameObject* parent, Vector2 anchoredPosition,
                              Vector2 size);

  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  std::string name;
  /// Compared as exact text by CompareTag and the tag searches.
  std::string tag = "Untagged";

  Transform& transform() { return *transform_; }
  const Transform& transform() const { return *transform_; }
  /// The RectTransform of a screen object, or null for a world object.
  RectTransform* rectTransform() const;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  /// Activates or deactivates the object; components are told at once (see the file comment).
  void SetActive(bool active);
  bool CompareTag(std::string_view t) const { return tag == t; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  /// Moves the object under a new parent (null: a root). With worldPositionStays the world
  /// position, rotation and scale are kept; otherwise the local values are.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  /// A descendant by name path "a/b/c" relative to this object (inactive ones included), or null.
  GameObject* FindChild(std::string_view path) const;
  /// The topmost ancestor (this object for a root).
  GameObject* root();

  /// Adds a component constructed from args; it is told Awake/OnEnable at once when the object
  /// is active (or when the scene or template being built is complete).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// The first component of type T (or derived from it), or null.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  /// The first T on this object or a descendant, depth first; inactive ones only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (GameObject* c : children_)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren(out, includeInactive);
    return out;
  }
  /// The first T on this object or an ancestor, or null.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// True once Object::Destroy has been called on it or an ancestor.
  bool destroyed() const;
  /// Expires when the object is freed; see Ref.
  std::weak_ptr<void> lifeToken() const { return life_; }

 private:
  friend class Runtime;
  GameObject(std::string name, std::unique_ptr<Transform> t);
  void Attach(std::unique_ptr<Component> c);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (GameObject* c : children_) c->CollectInChildren(out, includeInactive);
  }

  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  bool survivesLoad_ = false;
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

/// A weak reference to a game object or component: false (and get() null) once it is freed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* p) : p_(p) {  // NOLINT: converts like a pointer
    if (p) life_ = p->lifeToken();
  }
  explicit operator bool() const { return p_ && !life_.expired(); }
  T* get() const { return *this ? p_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }

 private:
  T* p_ = nullptr;
  std::weak_ptr<void> life_;
};

}  // namespace engine
