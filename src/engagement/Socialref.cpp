/*
 * Awake copies the five addresses from the settings, and each button hands its own to Open, which
 * logs a warning when the system reports failure. Awake must come before the first press, because
 * the address strings start out empty.
 */
#include "engagement/Socialref.h"

#include "engine/Log.h"
#include "platform/Settings.h"
#include "platform/System.h"

namespace engagement {

void Socialref::Awake() {
  const platform::Settings& s = platform::AppSettings();
  instagramURL = s.Get("instagram_url");
  telegramurl = s.Get("telegram_url");
  eetaurl = s.Get("eitaa_url");
  telegsupport = s.Get("telegram_support_url");
  eitagsupport = s.Get("eitaa_support_url");
}

void Socialref::Open(const std::string& url) {
  if (!platform::System::OpenURL(url)) engine::Debug::LogWarning("Cannot open link: " + url);
}

void Socialref::OpenInstagram() {
  Open(instagramURL);
}
void Socialref::Opentelegram() {
  Open(telegramurl);
}
void Socialref::Openeeta() {
  Open(eetaurl);
}
void Socialref::Telegsupport() {
  Open(telegsupport);
}
void Socialref::Eitasupport() {
  Open(eitagsupport);
}

}  // namespace engagement
