#pragma once
// The overlay canvas: a screen layer above every scene for the whole app run. It carries the
// busy message, the net-out panel, the background music and two values of the purchase flow
// that must survive the move to the checkout scene and back. The first canvas wins; copies in
// later scenes destroy themselves.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "records/SceneNames.h"

namespace engine {
class Text;
}

namespace net {

class CanvasMessageManager : public engine::Component {
 public:
  /// The surviving canvas, or null before the first one woke.
  static inline CanvasMessageManager* Instance = nullptr;

  engine::GameObject* messageObject = nullptr;  // the busy message
  engine::GameObject* netout = nullptr;         // the net-out panel (with its Netout timer)
  engine::GameObject* Music = nullptr;          // background music
  engine::GameObject* notice = nullptr;         // a notice about the player's bookings
  engine::Text* noticeText = nullptr;           // its message
  /// A checkout has been paid and its gold is still to be credited.
  bool havepaid = false;
  /// Gold of the pack being bought.
  int32_t paidcoin = 0;
  std::vector<std::string> scenesToDeactivate = DefaultMusicOffScenes();
  std::string sceneToActivate = records::scene::kMainscen;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void OnDestroy() override;

  /// Shows or hides the busy message; nothing when there is no message object.
  void SetMessageActive(bool isActive);
  /// Shows the bookings notice with this message (over any scene); nothing without one.
  void ShowNotice(const std::string& message);
  /// Bound to the busy message's try-again button; it does nothing.
  void Tryagain() {}
  /// The music rule for the active scene: on in sceneToActivate, otherwise on unless the scene
  /// is in scenesToDeactivate.
  void UpdateActiveState();
  /// Whether the name equals an entry of scenesToDeactivate (exact, letter case counts).
  bool IsDeactivationScene(const std::string& sceneName) const;
  /// Whether the busy message is showing (what the games check before taking input).
  bool messageShowing() const;

  static std::vector<std::string> DefaultMusicOffScenes() {
    namespace s = records::scene;
    return {s::kTower,    s::kDunk,      s::kStack,   s::kFreeTower,
            s::kFreeDunk, s::kFreeStack, s::kKingDunk};
  }

 private:
  int sceneListener_ = 0;
};

}  // namespace net
