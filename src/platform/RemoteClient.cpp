/*
 * Keeps one client in a slot owned by the current runtime; Remote() fills it on first use and
 * SetRemote() replaces it.
 */
#include "platform/RemoteClient.h"

#include "engine/Runtime.h"
#include "platform/HttpRemoteData.h"
#include "platform/Settings.h"

namespace platform {
namespace {

struct ClientSlot {
  std::unique_ptr<RemoteData> client;
};

ClientSlot& Slot() {
  return engine::Runtime::Current()->Service<ClientSlot>();
}

}  // namespace

RemoteDataSettings RemoteSettingsFrom(const Settings& settings) {
  return {settings.Get("service_url"), settings.Get("app_id"), settings.Get("access_key"),
          settings.Get("access_secret")};
}

RemoteData& Remote() {
  ClientSlot& slot = Slot();
  // Settings are read only when the client is made, so later changes to them do not reach an
  // existing client.
  if (!slot.client)
    slot.client = std::make_unique<HttpRemoteData>(RemoteSettingsFrom(AppSettings()));
  return *slot.client;
}

void SetRemote(std::unique_ptr<RemoteData> client) {
  Slot().client = std::move(client);
}

}  // namespace platform
