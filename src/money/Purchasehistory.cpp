/*
 * Fills the history screen through a chain of asynchronous reads, in which the session answer
 * starts the Purchase read and that row starts the Withdraw read a second later. The busy message
 * is raised at each step and lowered by NoResult or after the Withdraw row is shown, so a new way
 * out of the chain has to lower it as well. The callbacks hold a Ref and stop if the component has
 * gone. Apart from the chain, Update copies the hub's totals, and a delayed check looks for a
 * net-out panel that is still up.
 */
#include "money/Purchasehistory.h"

#include <regex>
#include <string>
#include <vector>

#include "accounts/Sessionid.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "hub/SessionCheck.h"
#include "money/Withdraw.h"
#include "net/CanvasMessageManager.h"
#include "net/GuardedOperation.h"
#include "platform/net/RemoteClient.h"
#include "platform/net/RemoteData.h"
#include "records/Purchase.h"
#include "records/SceneNames.h"
#include "records/Withdraw.h"
#include "ui/Texts.h"

namespace money {
namespace {

void Set(engine::Text* t, const std::string& text) {
  if (t) t->text = text;
}

// Widened before multiplying, so that the product of a large gold amount is not cut to 32 bits.
std::string Money(int32_t gold) {
  return std::to_string(static_cast<int64_t>(gold) * Withdraw::kMoneyPerGold);
}

// Empty text fails, and so does a sign or a space.
bool AllDigits(const std::string& s) {
  return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

std::string Purchasehistory::ReadablePack(const std::string& lastpack) {
  // Splits at the first dash: "100-1" gives gold "100" and order "1". For "-5-1" the gold part is
  // empty, so the digit test below returns the text unchanged.
  const std::size_t dash = lastpack.find('-');
  if (dash == std::string::npos) return lastpack;
  const std::string gold = lastpack.substr(0, dash), order = lastpack.substr(dash + 1);
  if (!AllDigits(gold) || (!order.empty() && !AllDigits(order))) return lastpack;
  // Gold without an order id, as in "100-", also reads as "-".
  if (gold == "0" || order.empty()) return "-";
  return ui::Say("{} gold, order", gold) + " " + order;
}

std::string Purchasehistory::ReadableTime(const std::string& stored) {
  // Built once and reused. The seconds must be present but are not captured, and only the digit
  // layout is tested, not whether the month or hour is in range.
  static const std::regex shape(R"((\d{4}-\d{2}-\d{2}) (\d{2}:\d{2}):\d{2})");
  std::smatch m;
  if (!std::regex_match(stored, m, shape)) return stored;
  return ui::Say("{} at", m[1].str()) + " " + m[2].str();
}

void Purchasehistory::Start() {
  Readpurchaseserver();
  StartCoroutine(engine::ExecuteAfterDelay(20, [this] { Notnow(); }));
}

void Purchasehistory::Update() {
  if (const hub::Mainish* hub = hub::Mainish::instance) {
    Set(totalb, std::to_string(hub->ingametotalGbuy));
    Set(referrerdiamonds, std::to_string(hub->ingametotalDget));
  }
}

void Purchasehistory::NoResult() {
  net::ShowBusyMessage(false);
  if (noresult) noresult->SetActive(true);
}

void Purchasehistory::Readpurchaseserver() {
  net::ShowBusyMessage(true);
  engine::Ref<Purchasehistory> self(this);
  hub::ReadSession([self](hub::SessionState s) {
    if (!self) return;
    // Unknown means the session could not be determined, so the notice is shown; Elsewhere ends
    // the session here; any other state goes on to the rows.
    if (s == hub::SessionState::Unknown)
      self->NoResult();
    else if (s == hub::SessionState::Elsewhere)
      accounts::Sessionid::Instance->EndSession();
    else
      self->GoReadpurchaseserver();
  });
}

void Purchasehistory::GoReadpurchaseserver() {
  net::ShowBusyMessage(true);
  records::Purchase filter;
  filter.user_id = platform::Remote().CurrentUserId();
  engine::Ref<Purchasehistory> self(this);
  platform::Remote().ReadRows<records::Purchase>(
      filter, [self](std::vector<records::Purchase> rows) {
        if (!self) return;
        // Must come before front(), which needs a non-empty list. Stopping here also means the
        // Withdraw row is not read.
        if (rows.empty()) {
          engine::Debug::LogWarning("No results!");
          self->NoResult();
          return;
        }
        const records::Purchase& r = rows.front();
        Set(self->pack1b, std::to_string(r.pack1));
        Set(self->pack2b, std::to_string(r.pack2));
        Set(self->pack3b, std::to_string(r.pack3));
        Set(self->pack4b, std::to_string(r.pack4));
        Set(self->pack5b, std::to_string(r.pack5));
        Set(self->pack6b, std::to_string(r.pack6));
        Set(self->Pdatetxt, ReadableTime(r.time));
        Set(self->Plastpack, ReadablePack(r.lastpack));
        // The Ref is tested again after the delay, because the screen may close within that
        // second.
        self->StartCoroutine(engine::ExecuteAfterDelay(1, [self] {
          if (self) self->Readwhithserver();
        }));
      });
}

void Purchasehistory::Readwhithserver() {
  net::ShowBusyMessage(true);
  records::Withdraw filter;
  filter.user_id = platform::Remote().CurrentUserId();
  engine::Ref<Purchasehistory> self(this);
  platform::Remote().ReadRows<records::Withdraw>(
      filter, [self](std::vector<records::Withdraw> rows) {
        if (!self) return;
        if (rows.empty()) {
          engine::Debug::LogWarning("No results!");
          self->NoResult();
          return;
        }
        const records::Withdraw& r = rows.front();
        Set(self->datetxt, ReadableTime(r.time));
        Set(self->lastpay, Money(r.last));
        Set(self->totalpay, Money(r.total));
        Set(self->currentpay, Money(r.value));
        Set(self->lastdonepay, Money(r.value));
        self->onprogresspay = r.wd_condition;
        // With condition 1 the latest request is still in progress: for value 50 and last 30,
        // currentpay keeps the money for 50 and lastdonepay changes to that for 30. With another
        // condition the 50 counts as finished, so lastdonepay keeps it and currentpay becomes "0".
        if (r.wd_condition == 1)
          Set(self->lastdonepay, self->lastpay ? self->lastpay->text : Money(r.last));
        else
          Set(self->currentpay, "0");
        net::ShowBusyMessage(false);
      });
}

void Purchasehistory::Notnow() {
  auto* overlay = net::CanvasMessageManager::Instance;
  // Tests the panel rather than the reads, so a slow read without that panel is left to go on.
  if (overlay && overlay->netout && overlay->netout->activeSelf()) NoResult();
}

void Purchasehistory::Mainscene() {
  engine::SceneManager::LoadScene(records::scene::kMainscen);
}

}  // namespace money
