/*
 * Sets the flag on the client that platform::Remote() returns; nothing here clears it.
 */
#include "ui/testuni.h"

#include "platform/RemoteClient.h"
#include "platform/RemoteData.h"

namespace ui {

void testuni::Start() {
  platform::Remote().SetDiagnosticLogging(true);
}

}  // namespace ui
