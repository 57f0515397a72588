#pragma once
// The app's one remote-data client, held by the live runtime: the real HTTP client in an app run,
// a test double in tests.

#include <memory>

#include "platform/RemoteData.h"

namespace platform {

class Settings;

/// The live runtime's client. When none was set, one is made from AppSettings() on first use.
RemoteData& Remote();
/// Replaces the live runtime's client; answers still on their way to the old one are dropped.
void SetRemote(std::unique_ptr<RemoteData> client);
/// The client settings named service_url, app_id, access_key and access_secret.
RemoteDataSettings RemoteSettingsFrom(const Settings& settings);

}  // namespace platform
