#pragma once
// While its object is shown, the objects tagged "needhide" (the 3D game pieces behind a panel)
// are hidden; they come back when it is hidden. GuidNeedhide leaves the player's ball visible.

#include <vector>

#include "engine/Component.h"

namespace ui {

class HideObject : public engine::Component {
 public:
  /// The objects hidden by the last OnEnable.
  std::vector<engine::Ref<engine::GameObject>> Game3ds;

  /// Finds and keeps the shown objects tagged "needhide" and hides each.
  void OnEnable() override;
  /// Shows each kept object again (objects destroyed meanwhile are skipped).
  void OnDisable() override;

 protected:
  /// An object that stays visible while hiding.
  virtual bool Keeps(const engine::GameObject*) const { return false; }
};

class GuidNeedhide : public HideObject {
 public:
  engine::GameObject* myball = nullptr;

 protected:
  bool Keeps(const engine::GameObject* o) const override { return o == myball; }
};

}  // namespace ui
