/*
 * Keeps the client, the lost-session handler and the service line together in one ClientSlot of
 * the live runtime, so replacing the client leaves the other two in place. The free functions that
 * go through Slot need a live runtime.
 */
#include "platform/net/RemoteClient.h"

#include "engine/Runtime.h"
#include "platform/Settings.h"
#include "platform/net/HttpRemoteData.h"

namespace platform {
namespace {

struct ClientSlot {
  std::unique_ptr<RemoteData> client;
  std::function<void()> sessionLost;
  std::string serviceInUse;
};

ClientSlot& Slot() {
  return engine::Runtime::Current()->Service<ClientSlot>();
}

}  // namespace

RemoteDataSettings RemoteSettingsFrom(const Settings& settings) {
  // Filled by position: the order must match RemoteDataSettings, whose four strings could be
  // swapped without a compile error.
  return {settings.Get("service_url"), settings.Get("app_id"), settings.Get("access_key"),
          settings.Get("access_secret")};
}

RemoteData& Remote() {
  ClientSlot& slot = Slot();
  // Settings are read only when a client is made here; later changes do not reach it.
  if (!slot.client)
    slot.client = std::make_unique<HttpRemoteData>(RemoteSettingsFrom(AppSettings()));
  return *slot.client;
}

void SetRemote(std::unique_ptr<RemoteData> client) {
  Slot().client = std::move(client);
}

void SetSessionLostHandler(std::function<void()> handler) {
  Slot().sessionLost = std::move(handler);
}

void SetServiceInUse(std::string line) {
  Slot().serviceInUse = std::move(line);
}

const std::string& ServiceInUse() {
  return Slot().serviceInUse;
}

void RemoteData::Answered(bool reached, bool sessionRefused) {
  // Set first, so serviceReached() is already up to date inside the handler.
  reached_ = reached;
  if (!sessionRefused) return;
  if (engine::Runtime* rt = engine::Runtime::Current()) {
    const std::function<void()>& lost = rt->Service<ClientSlot>().sessionLost;
    if (lost) lost();
  }
}

}  // namespace platform
