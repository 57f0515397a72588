#include "net/Popstryagain.h"

namespace net {

void Popstryagain::OnEnable() {
  pending_ = StartCoroutine(ExecuteAfterDelay(15.0f, [this] { PerformAction(); }));
}

void Popstryagain::OnDisable() {
  // The button is not hidden again here; only the pending reveal is dropped.
  StopCoroutine(pending_);
  pending_ = {};
}

void Popstryagain::PerformAction() {
  if (tryagainbt) tryagainbt->SetActive(true);
}

}  // namespace net
