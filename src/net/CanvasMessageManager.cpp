#include "net/CanvasMessageManager.h"

#include <algorithm>

#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Singleton.h"
#include "engine/Widgets.h"
#include "net/GuardedOperation.h"
#include "replay/PlayHold.h"

namespace net {

void CanvasMessageManager::Awake() {
  engine::ClaimSurvivingInstance(Instance, this);
  // A game outside a ticketed match waits while the overlay covers it; the holds read whichever
  // overlay is the instance when play asks.
  replay::SetPlayHolds({[](bool guardedToo) {
                          const CanvasMessageManager* overlay = Instance;
                          return (overlay && overlay->messageShowing()) ||
                                 (guardedToo && GuardedPending());
                        },
                        [] {
                          const CanvasMessageManager* overlay = Instance;
                          return overlay && overlay->netout && overlay->netout->activeInHierarchy();
                        }});
}

void CanvasMessageManager::OnEnable() {
  // The listener captures a plain this, so OnDisable has to remove it before the canvas goes away.
  sceneListener_ = engine::Runtime::Current()->AddSceneLoadedListener(
      [this](const std::string&) { UpdateActiveState(); });
}

void CanvasMessageManager::Start() {
  // Replaces whatever the list held before Start; changes to it must come later.
  scenesToDeactivate = DefaultMusicOffScenes();
}

void CanvasMessageManager::OnDisable() {
  engine::Runtime::Current()->RemoveSceneLoadedListener(sceneListener_);
  sceneListener_ = 0;
}

void CanvasMessageManager::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

void CanvasMessageManager::SetMessageActive(bool isActive) {
  if (messageObject) messageObject->SetActive(isActive);
}

void CanvasMessageManager::ShowNotice(const std::string& message) {
  if (!notice) return;
  if (noticeText) noticeText->text = message;
  notice->SetActive(true);
}

bool CanvasMessageManager::messageShowing() const {
  // An inactive parent also makes the message count as not showing.
  return messageObject && messageObject->activeInHierarchy();
}

void CanvasMessageManager::UpdateActiveState() {
  if (!Music) return;
  std::string scene = engine::SceneManager::GetActiveSceneName();
  // sceneToActivate wins even when the same scene is in the off list.
  Music->SetActive(scene == sceneToActivate || !IsDeactivationScene(scene));
}

bool CanvasMessageManager::IsDeactivationScene(const std::string& sceneName) const {
  return std::find(scenesToDeactivate.begin(), scenesToDeactivate.end(), sceneName) !=
         scenesToDeactivate.end();
}

}  // namespace net
