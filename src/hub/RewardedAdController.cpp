/*
 * Keeps one rewarded advertisement loaded ahead of use. Each load ends in ShowState, and closing a
 * shown advertisement leads back to LoadAd. Both LoadAd's callback and the closing one hold an
 * engine::Ref and test it, because the controller may be gone when they run.
 */
#include "hub/RewardedAdController.h"

#include "engine/Log.h"
#include "hub/Mainish.h"
#include "platform/RewardedAds.h"
#include "platform/Settings.h"

namespace hub {

void RewardedAdController::Start() {
  LoadAd();
}

void RewardedAdController::LoadAd() {
  loading_ = true;
  ShowState(loadingState);
  engine::Ref<RewardedAdController> self(this);
  platform::Ads().Load(platform::AppSettings().Get("ad_unit_id"), [self](bool loaded) {
    if (!self) return;
    self->loading_ = false;
    self->ShowState(loaded ? self->readyState : self->failedState);
  });
}

void RewardedAdController::ShowAd() {
  engine::Ref<RewardedAdController> self(this);
  bool shown = platform::Ads().Show(
      [] {
        engine::Debug::Log("Rewarded ad recorded an impression.");
        if (Mainish::instance) Mainish::instance->AdWatched();
      },
      [self] {
        if (self) self->LoadAd();
      });
  if (shown) {
    ShowState(nullptr);
    return;
  }
  engine::Debug::Log("Rewarded ad is not ready yet.");
  // A refused show can mean a load still under way; loading_ keeps a second one from starting
  // beside it.
  if (!loading_) LoadAd();
}

void RewardedAdController::ShowState(engine::GameObject* state) {
  for (engine::GameObject* s : {loadingState, readyState, failedState}) s->SetActive(s == state);
}

}  // namespace hub
