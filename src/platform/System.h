#pragma once
// The device as the app sees it: model name, screen sleep, quitting, the browser.

#include <string>

namespace platform::System {
/// The machine's model name as its firmware reports it, or "Linux PC" when it reports none.
std::string DeviceModel();
/// Asks the front end of the live runtime to keep the screen from sleeping, or lets it sleep.
void SetKeepScreenAwake(bool on);
/// Whether the live runtime asked to keep the screen awake (false at start).
bool keepScreenAwake();
/// Ends the app after the current frame.
void Quit();
/// True when the text is an absolute URL that OpenURL hands on: a scheme, ":", then no blanks or
/// control characters.
bool IsOpenableUrl(const std::string& url);
/// Opens the URL in the desktop's browser by running the setting `browser` (default xdg-open)
/// with the URL as its one argument (no shell is involved); false when the URL is not openable
/// or the program could not be started.
bool OpenURL(const std::string& url);
/// Browser openers started by OpenURL that have not exited yet.
int OpenersRunning();
}  // namespace platform::System
