/*
 * Hands claiming and releasing the Instance slot to the shared singleton helpers.
 */
#include "net/StayOnscene.h"

#include "engine/Singleton.h"

namespace net {

void StayOnscene::Awake() {
  engine::ClaimSurvivingInstance(Instance, this);
}
void StayOnscene::OnDestroy() {
  engine::ReleaseInstance(Instance, this);
}

}  // namespace net
