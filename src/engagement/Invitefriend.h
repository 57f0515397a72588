#pragma once
// The button that reveals the invitation text.

#include "engine/Component.h"

namespace engagement {

class Invitefriend : public engine::Component {
 public:
  engine::GameObject* invitetext = nullptr;  // the invitation panel

  /// Shows invitetext.
  void invitefriend();
};

}  // namespace engagement
