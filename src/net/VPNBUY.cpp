/*
 * Starts a fresh check per showing, or none without a checker.
 */
#include "net/VPNBUY.h"

#include "net/IPChecker.h"

namespace net {

void VPNBUY::OnEnable() {
  if (iPChecker) iPChecker->CheckIP();
}

}  // namespace net
