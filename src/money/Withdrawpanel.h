#pragma once
// Shows its panel while it is enabled and hides it while it is disabled.

#include "engine/Component.h"
#include "engine/GameObject.h"

namespace money {

class Withdrawpanel : public engine::Component {
 public:
  /// Held weakly: when the whole screen is torn down the panel may go first.
  engine::Ref<engine::GameObject> panel;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace money
