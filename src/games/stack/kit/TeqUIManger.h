#pragma once
// Switches the stack game's screens by name: one open screen, the one before it, and a modal
// shown over them.

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "games/stack/kit/UIScreen.h"
#include "games/stack/kit/UIScreensList.h"

namespace stack {

class TeqUIManger : public engine::Component {
 public:
  /// The screens, set in the scene.
  std::vector<UIScreen> UIScreens;
  engine::GameObject* lastScreen = nullptr;
  engine::GameObject* openScreen = nullptr;
  engine::GameObject* modalScreen = nullptr;
  std::map<std::string, engine::GameObject*> screensDictionary;

  /// Files every screen under its name, then AwakeInit().
  void Awake() override;
  /// Hides the open screen (remembered as the last one) and shows the named one; an unknown
  /// name logs "Screen does not exist" and changes nothing.
  void OpenScreen(const std::string& screen);
  void OpenScreen(UIScreensList screen) { OpenScreen(NameOf(screen)); }
  /// Shows the last screen, hides the open one, and swaps the two.
  void Back();
  /// Shows the named screen over the open one; unknown names as OpenScreen.
  void OpenModal(const std::string& screen);
  void OpenModal(UIScreensList screen) { OpenModal(NameOf(screen)); }
  /// Hides the modal screen, if one was opened.
  void CloseModal();

 protected:
  /// Filled by a subclass; runs at the end of Awake.
  virtual void AwakeInit() {}

 private:
  engine::GameObject* Lookup(const std::string& screen) const;
};

}  // namespace stack
