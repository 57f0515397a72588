/*
 * Drives the guarded-operation state kept on the registered watch: the retry flags and one count
 * of unanswered requests shared by all operations. The busy message is worked out afresh from both
 * whenever an operation ends, so one finishing operation cannot uncover the screen while another
 * is pending.
 */
#include "net/GuardedOperation.h"

#include "net/CanvasMessageManager.h"

namespace net {

bool BeginGuarded(RetryFlag flag) {
  SetRetryFlag(flag, true);
  ShowBusyMessage(true);
  if (Connectiontry::instance && !Connectiontry::instance->IsConnected()) {
    ShowNetout(true);
    return false;
  }
  HideNetout();
  return true;
}

void RequestSent() {
  if (Connectiontry::instance) ++Connectiontry::instance->unanswered;
}

// Must run before EndGuarded: that call reads the count, and a request still counted would keep
// the busy message up. A count of zero stays zero.
void AnswerArrived() {
  if (Connectiontry::instance && Connectiontry::instance->unanswered > 0)
    --Connectiontry::instance->unanswered;
}

void EndGuarded(RetryFlag flag, bool ok) {
  SetRetryFlag(flag, !ok);
  if (ok)
    HideNetout();
  else if (Connectiontry::instance)
    Connectiontry::instance->justone = true;  // every failure may be re-run, not only the first
  RefreshBusyMessage();
}

void SetRetryFlag(RetryFlag flag, bool raised) {
  if (Connectiontry::instance) Connectiontry::instance->*flag = raised;
}

bool RetryFlagRaised(RetryFlag flag) {
  return Connectiontry::instance && Connectiontry::instance->*flag;
}

bool GuardedPending() {
  const Connectiontry* w = Connectiontry::instance;
  return w && (w->unanswered > 0 || w->playerupdatef || w->playerreadf || w->purchaseupdatef ||
               w->purchasereadf || w->withdrawupdatef || w->withdrawreadf);
}

bool GuardedWritePending() {
  const Connectiontry* w = Connectiontry::instance;
  // The count does not tell reads from writes, so one unanswered read makes this true even with
  // the three write flags down.
  return w && (w->unanswered > 0 || w->playerupdatef || w->purchaseupdatef || w->withdrawupdatef);
}

void RefreshBusyMessage() {
  ShowBusyMessage(GuardedPending());
}

void ShowBusyMessage(bool shown) {
  if (CanvasMessageManager::Instance) CanvasMessageManager::Instance->SetMessageActive(shown);
}

void ShowNetout(bool shown) {
  if (CanvasMessageManager::Instance && CanvasMessageManager::Instance->netout)
    CanvasMessageManager::Instance->netout->SetActive(shown);
}

}  // namespace net
