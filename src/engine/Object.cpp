/*
 * Creates objects from recipes, looks them up by tag or path, and forwards destruction and scene
 * survival to the runtime. The lookups scan the runtime's object list in order and return the
 * first match or all of them, passing over empty slots and objects that report destroyed(). Each
 * call needs a live Runtime.
 */
#include "engine/Object.h"

namespace engine::Object {
namespace {

// For "b/c" the object must be named c and its parent b. Ancestors above b are not checked, and
// running out of ancestors early fails the match.
bool MatchesPath(const GameObject* o, std::string_view path) {
  // Compare the path's names from the last one up the ancestor chain.
  while (!path.empty()) {
    if (!o) return false;
    std::size_t slash = path.rfind('/');
    std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    if (o->name != last) return false;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
    o = o->parent();
  }
  return true;
}

GameObject* FindImpl(std::string_view path, bool includeInactive) {
  // MatchesPath accepts any object for an empty path, so that case is turned away here.
  if (path.empty()) return nullptr;
  for (auto& o : Runtime::Current()->objects()) {
    if (!o || o->destroyed()) continue;
    if (!includeInactive && !o->activeInHierarchy()) continue;
    if (MatchesPath(o.get(), path)) return o.get();
  }
  return nullptr;
}

}  // namespace

GameObject* Instantiate(const Template& recipe, Vector3 position, Quaternion rotation,
                        GameObject* parent) {
  return Runtime::Current()->Build([&]() -> GameObject* {
    GameObject* root = recipe();
    if (!root) return nullptr;
    // Parent first, so that the world position and rotation set next are the ones the root keeps.
    if (parent) root->SetParent(parent, false);
    root->transform().SetPosition(position);
    root->transform().SetRotation(rotation);
    return root;
  });
}

void Destroy(GameObject* obj, float delay) {
  Runtime::Current()->Destroy(obj, delay);
}
void Destroy(Component* c) {
  Runtime::Current()->Destroy(c);
}
void DontDestroyOnLoad(GameObject* obj) {
  Runtime::Current()->DontDestroyOnLoad(obj);
}

GameObject* FindWithTag(std::string_view tag) {
  for (auto& o : Runtime::Current()->objects())
    if (o && !o->destroyed() && o->activeInHierarchy() && o->tag == tag) return o.get();
  return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  for (auto& o : Runtime::Current()->objects())
    if (o && !o->destroyed() && o->activeInHierarchy() && o->tag == tag) out.push_back(o.get());
  return out;
}

GameObject* Find(std::string_view path) {
  return FindImpl(path, false);
}
GameObject* FindIncludingInactive(std::string_view path) {
  return FindImpl(path, true);
}

}  // namespace engine::Object
