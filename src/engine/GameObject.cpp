/*
 * Creates game objects through the runtime and keeps the hierarchy links, active flags and
 * component lists on the objects themselves. Active and destroyed states are worked out by walking
 * up the parents, so a change on one object counts for its descendants. Changes to activity or
 * parent are stored first and then reported to the runtime, which refreshes activation from the
 * new state.
 */
#include "engine/GameObject.h"

#include "engine/Runtime.h"

namespace engine {

GameObject::GameObject(std::string n, std::unique_ptr<Transform> t)
    : name(std::move(n)), transform_(std::move(t)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, GameObject* parent) {
  return Runtime::Current()->NewObject(std::move(name), nullptr, parent);
}

GameObject* GameObject::CreateUI(std::string name, GameObject* parent, Vector2 anchoredPosition,
                                 Vector2 size) {
  Runtime* rt = Runtime::Current();
  GameObject* obj = rt->NewObject(std::move(name), nullptr, parent);
  auto rect = std::make_unique<RectTransform>(obj);
  rect->anchoredPosition = anchoredPosition;
  rect->sizeDelta = size;
  // Replaces the plain transform made by NewObject, so a reference to the old one must not be
  // kept.
  obj->transform_ = std::move(rect);
  return obj;
}

RectTransform* GameObject::rectTransform() const {
  return dynamic_cast<RectTransform*>(transform_.get());
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Runtime::Current()->RefreshActivation(this);
}

bool GameObject::destroyed() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o->destroyPending_) return true;
  return false;
}

GameObject* GameObject::root() {
  GameObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  // Walking up from the new parent also catches an object being moved under itself.
  for (GameObject* p = newParent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // World values are read before the links change, because afterwards they would be derived from
  // the new parent.
  Vector3 pos = transform_->position();
  Quaternion rot = transform_->rotation();
  Vector3 scale = transform_->lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    transform_->SetPosition(pos);
    transform_->SetRotation(rot);
    // Dividing by the new parent's scale keeps the world scale: 6 under a parent scaled 2 becomes
    // a local 3. An axis where the parent is 0 takes the world value undivided.
    Vector3 ps = parent_ ? parent_->transform_->lossyScale() : Vector3{1, 1, 1};
    transform_->localScale = {ps.x != 0 ? scale.x / ps.x : scale.x,
                              ps.y != 0 ? scale.y / ps.y : scale.y,
                              ps.z != 0 ? scale.z / ps.z : scale.z};
  }
  // The new ancestors may differ in activity from the old ones.
  Runtime::Current()->RefreshActivation(this);
}

GameObject* GameObject::FindChild(std::string_view path) const {
  const GameObject* cur = this;
  while (!path.empty()) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const GameObject* next = nullptr;
    // The first child with the name is taken and there is no backtracking: if two children are
    // called "a" and only the second holds "b", "a/b" gives null. An empty path returns this
    // object.
    for (GameObject* c : cur->children_)
      if (c->name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<GameObject*>(cur);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  // Owner and list entry are set first, so callbacks run on registration can already use them.
  Runtime::Current()->Register(raw);
}

}  // namespace engine
