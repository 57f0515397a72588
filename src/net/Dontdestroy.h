#pragma once
// Keeps its object across scene loads, newest copy first: a waking copy destroys every other
// object tagged "dontdestroy", then registers itself only if no live instance is registered.
// A destroyed instance still counts as live until the end of its frame, so a copy brought by a
// newer scene removes the older one but does not register in that frame.

#include "engine/Component.h"

namespace net {

class Dontdestroy : public engine::Component {
 public:
  static inline Dontdestroy* instance = nullptr;
  void Awake() override;
  void OnDestroy() override;
  /// Shows or hides its own object.
  void SetActiveState(bool isActive) { gameObject()->SetActive(isActive); }
};

}  // namespace net
