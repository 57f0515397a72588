/*
 * Sets one flag on the shared remote client and never clears it.
 */
#include "ui/testuni.h"

#include "platform/net/RemoteClient.h"
#include "platform/net/RemoteData.h"

namespace ui {

void testuni::Start() {
  platform::Remote().SetDiagnosticLogging(true);
}

}  // namespace ui
