#pragma once
// Makes sure the web shop has an account for the signed-in player when its scene starts. The
// shop's administrator password stays on corvex-server, which searches, creates and signs in the
// shop user (with a password of its own making) when the app asks.

#include <string>

#include "engine/Component.h"

namespace money {

class WooCommerceLoginManager : public engine::Component {
 public:
  std::string username;  // the signed-in user name

  /// Takes the user name and starts HandleUser.
  void Start() override;
  /// Asks the service for the player's shop account; logs what came of it.
  void HandleUser(const std::string& username);
};

}  // namespace money
