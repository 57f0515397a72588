#pragma once
// Sits on the pack panel: each time the panel is shown, the single-session rule is checked.

#include "engine/Component.h"

namespace money {

class Purchasepanel : public engine::Component {
 public:
  /// Shows the busy message and reads the session row: unreadable, the panel hides itself;
  /// another device's session, the client logs out and the signed-in-elsewhere notice shows.
  void OnEnable() override;
};

}  // namespace money
