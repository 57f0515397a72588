#pragma once
// Buttons that open the product's social channels and support contacts in the system browser.
// The five addresses are settings; which button opens which is fixed here.

#include <string>

#include "engine/Component.h"

namespace engagement {

class Socialref : public engine::Component {
 public:
  std::string instagramURL;  // the product's Instagram page
  std::string telegramurl;   // the product's Telegram channel
  std::string eetaurl;       // the product's Eitaa channel
  std::string telegsupport;  // support on Telegram
  std::string eitagsupport;  // support on Eitaa

  /// Takes the five addresses from the app's settings.
  void Awake() override;

  /// Each opens its address in the system browser.
  void OpenInstagram();
  void Opentelegram();
  void Openeeta();
  void Telegsupport();
  void Eitasupport();

 private:
  static void Open(const std::string& url);
};

}  // namespace engagement
