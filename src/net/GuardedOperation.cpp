#include "net/GuardedOperation.h"

#include "net/CanvasMessageManager.h"

namespace net {

bool BeginGuarded(RetryFlag flag) {
  SetRetryFlag(flag, true);
  ShowBusyMessage(true);
  if (Connectiontry::instance && !Connectiontry::instance->IsConnected()) return false;
  HideNetout();
  return true;
}

void SetRetryFlag(RetryFlag flag, bool raised) {
  if (Connectiontry::instance) Connectiontry::instance->*flag = raised;
}

void ShowBusyMessage(bool shown) {
  if (CanvasMessageManager::Instance) CanvasMessageManager::Instance->SetMessageActive(shown);
}

void HideNetout() {
  if (CanvasMessageManager::Instance && CanvasMessageManager::Instance->netout)
    CanvasMessageManager::Instance->netout->SetActive(false);
}

}  // namespace net
