/*
 * Sells the offer whose page is in view for stars, or puts it in use once it is bought.
 * ButtonAction picks between Buy and Use by the offer's IsBough flag, and both change the Store's
 * list and then have SaveLoad write it. Captions refresh through the static UpdateTextAction map,
 * which holds an entry for a button only while it is enabled.
 */
#include "store/BuyButton.h"

#include "engine/GameObject.h"
#include "engine/Widgets.h"
#include "games/dunk/MoneyManager.h"
#include "platform/PreferencesStore.h"
#include "store/SaveLoad.h"
#include "store/ScrollSnapRect.h"
#include "store/Store.h"
#include "ui/Texts.h"

namespace store {

void BuyButton::RaiseUpdateText() {
  // A refresh may not change the list, but copy it anyway: a caption's owner may go meanwhile.
  auto actions = UpdateTextAction;
  for (auto& [owner, action] : actions) action();
}

void BuyButton::OnEnable() {
  UpdateTextAction[this] = [this] { UpdateButtonText(); };
}

void BuyButton::OnDisable() {
  UpdateTextAction.erase(this);
}

int BuyButton::Page() const {
  return CurrentScroll ? CurrentScroll->CurrentPage : 0;
}

void BuyButton::ButtonAction() {
  if (!CurrentStore) return;
  const int page = Page();
  if (page < 0 || page >= static_cast<int>(CurrentStore->CurrentItemList.size())) return;
  if (CurrentStore->CurrentItemList[static_cast<std::size_t>(page)].IsBough)
    Use();
  else
    Buy();
}

// Indexes the list unchecked, as Use does: call it through ButtonAction, which has tested the
// page. With 120 stars and a price of 150 only NoMoneyPanel opens; with exactly 150 the purchase
// goes through.
void BuyButton::Buy() {
  Item& item = CurrentStore->CurrentItemList[static_cast<std::size_t>(Page())];
  dunk::MoneyManager* stars = dunk::MoneyManager::Instance;
  if (!stars || stars->MoneyValue < item.ItemPrice) {
    if (NoMoneyPanel) NoMoneyPanel->SetActive(true);
    return;
  }
  stars->MoneyValue -= item.ItemPrice;
  stars->UpdateMoneyUI();
  item.IsBough = true;
  UpdateButtonText();
  CurrentStore->UpdateItemSprite();
  if (SaveLoad) SaveLoad->Save();
}

void BuyButton::Use() {
  const int page = Page();
  for (Item& i : CurrentStore->CurrentItemList) i.IsSelected = false;
  CurrentStore->CurrentItemList[static_cast<std::size_t>(page)].IsSelected = true;
  platform::PlayerPrefs::SetInt(BallIdKey, page);
  // Once FirstStart is 1, SaveLoad::Load stops granting offer 0, so that offer is not marked
  // selected beside this choice at the next load.
  if (platform::PlayerPrefs::GetInt(store::SaveLoad::FirstStartKey, 0) == 0)
    platform::PlayerPrefs::SetInt(store::SaveLoad::FirstStartKey, 1);
  platform::PlayerPrefs::Save();
  CurrentStore->UpdateItemSprite();
  if (SaveLoad) SaveLoad->Save();
  if (StorePanel) StorePanel->SetActive(false);
}

void BuyButton::UpdateButtonText() {
  if (!ButtonText || !CurrentStore) return;
  const int page = Page();
  if (page < 0 || page >= static_cast<int>(CurrentStore->CurrentItemList.size())) return;
  const Item& item = CurrentStore->CurrentItemList[static_cast<std::size_t>(page)];
  ButtonText->text =
      item.IsBough ? ui::Say("USE") : ui::Say("BUY FOR {}", std::to_string(item.ItemPrice));
}

}  // namespace store
