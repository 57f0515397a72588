#pragma once
// The app's one remote-data client, held by the live runtime: the real HTTP client in an app run,
// a test double in tests.

#include <functional>
#include <memory>
#include <string>

#include "platform/net/RemoteData.h"

namespace platform {

class Settings;

/// The live runtime's client. When none was set, one is made from AppSettings() on first use.
RemoteData& Remote();
/// Replaces the live runtime's client; answers still on their way to the old one are dropped.
void SetRemote(std::unique_ptr<RemoteData> client);
/// Sets what runs (on the main thread, before the call's own handler) when the service refuses
/// the session a call of the live runtime's client carried: it was ended or revoked there. It
/// stays set when the client is replaced.
void SetSessionLostHandler(std::function<void()> handler);
/// Sets the line that says which service the live runtime's client talks to and whether this app
/// run started it (the front end knows); it stays set when the client is replaced.
void SetServiceInUse(std::string line);
/// That line, or "" when the front end has not set one.
const std::string& ServiceInUse();
/// The client settings named service_url, app_id, access_key and access_secret.
RemoteDataSettings RemoteSettingsFrom(const Settings& settings);

}  // namespace platform
