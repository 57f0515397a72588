#pragma once
// The shop's buy/use button, acting on the offer in view: an offer bought is put in use (and
// the shop closes), one not bought is bought with stars when they cover its price. Its caption
// follows the page in view through the shared refresh list.

#include <functional>
#include <map>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace store {

class Store;
class ScrollSnapRect;
class SaveLoad;

class BuyButton : public engine::Component {
 public:
  static constexpr const char* BallIdKey = "BallId";
  /// Caption refreshes of the enabled buttons; the paged list raises them when its page is set.
  static inline std::map<const BuyButton*, std::function<void()>> UpdateTextAction;
  /// Runs every caption refresh.
  static void RaiseUpdateText();

  engine::Text* ButtonText = nullptr;
  Store* CurrentStore = nullptr;
  ScrollSnapRect* CurrentScroll = nullptr;
  engine::GameObject* NoMoneyPanel = nullptr;
  store::SaveLoad* SaveLoad = nullptr;  // the shop file keeper
  engine::GameObject* StorePanel = nullptr;

  void OnEnable() override;
  void OnDisable() override;

  /// Use() for an offer bought, Buy() otherwise.
  void ButtonAction();
  /// Pays the price in stars (NoMoneyPanel when they do not cover it) and marks it bought.
  void Buy();
  /// Puts the offer in use: "BallId" = the page, "FirstStart" = 1, saved, the shop closed.
  void Use();
  /// "USE" for an offer bought, "BUY FOR " + its price otherwise, in the app's language.
  void UpdateButtonText();

 private:
  int Page() const;
};

}  // namespace store
