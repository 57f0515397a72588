#pragma once
// A base for the stack game's scene singletons: the instance is found the first time it is
// asked for and kept while it lives.

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Object.h"

namespace stack {

template <class T>
class LazySingleton : public engine::Component {
 public:
  /// The kept instance of T; when none lives, the first active, enabled T of the scene (then
  /// kept), or null.
  static T* Instance() {
    if (!instance) instance = engine::Object::FindObjectOfType<T>();
    return instance.get();
  }
  /// The kept instance; a freed one reads as null.
  static inline engine::Ref<T> instance;
};

}  // namespace stack
