/*
 * Makes shared-table handles here because the header only forward-declares SharedTable, and drops
 * diagnostic lines while logging is off.
 */
#include "platform/net/RemoteData.h"

#include "engine/Log.h"
#include "platform/net/SharedTable.h"

namespace platform {

std::unique_ptr<SharedTable> RemoteData::NewSharedTable() {
  return std::make_unique<SharedTable>(*this);
}

void RemoteData::Diagnostic(std::string_view line) const {
  if (logging_) engine::Debug::Log(line);
}

}  // namespace platform
