// Runtime: the scene registry and scene loads. (Runtime.cpp holds the frame; RuntimeRoutines.cpp,
// RuntimeObjects.cpp and RuntimeScenes.cpp the other topics.)
#include <algorithm>
#include <cctype>

#include "engine/Log.h"
#include "engine/Runtime.h"
#include "engine/Time.h"

namespace engine {
namespace {

// Keeps scene builders under lower-case names and swaps one scene for another. LoadScene only
// notes the key, while LoadSceneNow goes straight to DoLoadScene, which frees the old roots,
// notifies the fixed-step systems, runs the builder and then calls the listeners. Both turn away
// an unregistered name first, because DoLoadScene looks its key up with at, which throws when
// there is no entry.
std::string Lower(const std::string& s) {
  std::string out = s;
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

// Scenes ---------------------------------------------------------------------------------------

void Runtime::RegisterScene(const std::string& name, std::function<void()> builder) {
  // Names that differ only in case share a key: registering MENU after Menu replaces both the
  // stored name and the builder.
  scenes_[Lower(name)] = {name, std::move(builder)};
}

bool Runtime::HasScene(const std::string& name) const {
  return scenes_.count(Lower(name)) > 0;
}

bool Runtime::RefuseUnknownScene(const std::string& name) const {
  if (HasScene(name)) return false;
  Debug::LogError("Scene '" + name + "' is not registered; staying in '" + activeScene_ + "'");
  return true;
}

void Runtime::LoadScene(const std::string& name) {
  if (RefuseUnknownScene(name)) return;
  // A later request overwrites one still pending, so the last wins.
  pendingScene_ = Lower(name);
}

void Runtime::LoadSceneNow(const std::string& name, const std::function<void()>& sceneValues) {
  if (RefuseUnknownScene(name)) return;
  DoLoadScene(Lower(name), sceneValues);
  CompactLists();
}

void Runtime::DoLoadScene(const std::string& key, const std::function<void()>& sceneValues) {
  for (GameObject* root : Roots())
    if (!root->survivesLoad_) FreeObject(root);
  ForEachListed(fixedSystems_, [](FixedStepSystem* s) { s->SceneCleared(); });
  // Plain references, not a structured binding: clang before 16 cannot capture those.
  auto& scene = scenes_.at(key);
  const std::string& name = scene.first;
  const std::function<void()>& builder = scene.second;
  activeScene_ = name;
  // This outer Build holds back Awake until sceneValues has run, even when the builder calls Build
  // itself.
  Build([&]() -> GameObject* {
    builder();
    if (sceneValues) sceneValues();
    return nullptr;
  });
  ForEachListed(sceneLoaded_,
                [&name](const std::function<void(const std::string&)>& l) { l(name); });
}

int Runtime::AddSceneLoadedListener(std::function<void(const std::string&)> listener) {
  int id = nextListenerId_++;
  // The map is walked by rising id, so listeners are called in the order they were added.
  sceneLoaded_.emplace(id, std::move(listener));
  return id;
}

void Runtime::RemoveSceneLoadedListener(int id) {
  sceneLoaded_.erase(id);
}

}  // namespace engine
