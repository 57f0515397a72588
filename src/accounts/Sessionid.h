#pragma once
// The holder of this app run's session number. One instance lives for the whole run and survives
// scene changes: a copy brought by a later scene destroys its own object when it wakes, and the
// first instance keeps its state.

#include <cstdint>
#include <functional>

#include "engine/Component.h"

namespace accounts {

class Sessionid : public engine::Component {
 public:
  /// The surviving instance (null before the first one wakes and after it is destroyed).
  static Sessionid* Instance;

  /// Panel telling the player that the account was signed in elsewhere.
  engine::GameObject* Samesession = nullptr;
  /// This run's session number: eight digits, drawn when the instance first starts.
  int32_t gamesid = 0;
  /// Set when the session number has reached the server; cleared by the login page acting on it.
  bool idok = false;
  /// Set once the server has refused this run's session: nothing sent under it can be booked
  /// any more, so quitting need not wait for answers on their way.
  bool sessionEnded = false;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// Writes this run's session number as the signed-in account's Sessionid record; when the write
  /// reports, idok becomes its success flag and `reported` (when given) receives it too.
  void Sessionidgen(std::function<void(bool success)> reported = {});
  /// The session has ended (the account signed in on another device, or the server no longer
  /// knows the session): logs the client out and shows Samesession, whose button closes the app.
  void EndSession();
  /// Closes the app.
  void QuitGame();
};

}  // namespace accounts
