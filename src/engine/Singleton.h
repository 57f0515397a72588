#pragma once
// The first-instance-wins rule of objects that live for the whole app run.

#include "engine/Component.h"
#include "engine/Object.h"

namespace engine {

/// For a component that keeps its object across scene loads: when slot already holds a live
/// instance, destroys self's object and returns false (the first instance keeps its state);
/// otherwise registers self in slot, marks its object to survive scene loads and returns true.
/// The owner clears slot in its OnDestroy.
template <class T>
bool ClaimSurvivingInstance(T*& slot, T* self) {
  if (slot && slot != self) {
    Object::Destroy(self->gameObject());
    return false;
  }
  slot = self;
  Object::DontDestroyOnLoad(self->gameObject());
  return true;
}

/// Clears slot when it holds self.
template <class T>
void ReleaseInstance(T*& slot, T* self) {
  if (slot == self) slot = nullptr;
}

}  // namespace engine
