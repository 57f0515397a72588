#pragma once
// Shows a few objects only while a condition holds (checked after every frame's updates): a
// caption and the figure it names, say, that mean nothing in some states.

#include <functional>
#include <vector>

#include "engine/Component.h"

namespace ui {

class ShownWhen : public engine::Component {
 public:
  std::function<bool()> condition;
  std::vector<engine::Ref<engine::GameObject>> objects;

  /// Shows each object (those destroyed meanwhile are skipped) exactly while condition holds.
  void LateUpdate() override;
};

}  // namespace ui
