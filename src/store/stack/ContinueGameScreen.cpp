/*
 * Offers to continue for timeInSeconds after the screen is enabled, then hides it and reports
 * failure. ShowAd hides it early and passes both callbacks on; CloseScreen reports nothing.
 */
#include "store/stack/ContinueGameScreen.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Widgets.h"
#include "store/stack/AdsManager.h"

namespace stack {

void ContinueGameScreen::OnEnable() {
  StartCoroutine(Countdown());
}

void ContinueGameScreen::OnDisable() {
  // Without this the countdown could still invoke failureCallback after ShowAd or CloseScreen hid
  // the screen.
  StopAllCoroutines();
}

engine::Routine ContinueGameScreen::Countdown() {
  t_ = timeInSeconds;
  for (;;) {
    co_await engine::EndOfFrame{};
    t_ -= engine::Time::deltaTime();
    // With 5 s set and 2 s left the fill is 0.4.
    if (loadingImg && timeInSeconds > 0) loadingImg->fillAmount = t_ / timeInSeconds;
    if (t_ <= 0) break;
  }
  gameObject()->SetActive(false);
  failureCallback.Invoke();
}

void ContinueGameScreen::ShowAd() {
  gameObject()->SetActive(false);
  AdsManager::ShowRewardedAd([this] { successCallback.Invoke(); },
                             [this] { failureCallback.Invoke(); });
}

void ContinueGameScreen::CloseScreen() {
  gameObject()->SetActive(false);
}

}  // namespace stack
