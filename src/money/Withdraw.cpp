#include "money/Withdraw.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "hub/SessionCheck.h"
#include "money/UnsentPayout.h"
#include "net/CanvasMessageManager.h"
#include "net/Connectiontry.h"
#include "net/GuardedOperation.h"
#include "platform/BookingKey.h"
#include "platform/LocalClock.h"
#include "platform/System.h"
#include "platform/net/RemoteClient.h"
#include "platform/net/RemoteData.h"
#include "platform/text/UnicodeText.h"
#include "records/Player.h"
#include "records/Withdraw.h"
#include "ui/Texts.h"

namespace money {
namespace {

using net::Connectiontry;

void Show(engine::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

std::string TextOf(const engine::InputField* f) {
  return f ? f->text() : std::string();
}

}  // namespace

void Withdraw::Awake() {
  if (!instance) instance = this;
}

void Withdraw::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void Withdraw::OnEnable() {
  Show(prepaidtext, true);
  hub::Mainish* hub = hub::Mainish::instance;
  if (hub) hub->Readfromsercer();
  coint = hub ? hub->ingamegold : 0;
  Readcaronserver();
  // A request whose gold was taken off in an earlier run, or before a failure, goes out now.
  if (UnsentPayout::Load()) Updatecardonserver();
}

void Withdraw::Update() {
  if (farsitest) farsitest->text = TextOf(cardname);
  Show(minamounttxt, coint < 10);
  cash = coint * kMoneyPerGold;
  if (cointext) cointext->SetText(std::to_string(coint));
  if (cashtext) cashtext->text = std::to_string(cash);
}

void Withdraw::increasestartcoins() {
  if (hub::Mainish::instance && coint < hub::Mainish::instance->ingamegold) ++coint;
}

void Withdraw::deacrementstartcoins() {
  if (coint > 0) --coint;
}

void Withdraw::AmountTyped(const std::string& text) {
  const hub::Mainish* hub = hub::Mainish::instance;
  const int32_t gold = hub ? std::max(hub->ingamegold, 0) : 0;
  coint = static_cast<int32_t>(platform::UnicodeText::DigitsValue(text, gold));
}

void Withdraw::withdraw() {
  // The gold of a kept request is off already: that request is sent again, never a new one.
  if (UnsentPayout::Load()) {
    Updatecardonserver();
    return;
  }
  if (coint <= 0 || onprogress == 1) return;
  if (!Cardcheck() || !PhonenoCheck()) return;
  Goldread();
}

bool Withdraw::Cardcheck() {
  if (platform::UnicodeText::FullMatch(TextOf(cardno), "\\d{16}")) {
    engine::Debug::Log("Card number is valid.");
    return true;
  }
  engine::Debug::Log("Card number is invalid.");
  Show(cardnoerror, true);
  return false;
}

bool Withdraw::PhonenoCheck() {
  if (platform::UnicodeText::FullMatch(TextOf(phoneno), "\\d{11}")) return true;
  Show(phonenoerror, true);
  return false;
}

void Withdraw::Goldread() {
  net::ShowBusyMessage(true);
  if (Connectiontry::instance && !Connectiontry::instance->IsConnected()) return;
  // A booking of the hub still on its way to the server: its gold, not the server's, is the
  // player's, and the request waits until it has gone out (the player presses again).
  if (hub::Mainish::instance && hub::Mainish::instance->WritePending()) return;
  net::HideNetout();
  records::Player filter;
  filter.user_id = platform::Remote().CurrentUserId();
  engine::Ref<Withdraw> self(this);
  platform::Remote().ReadRows<records::Player>(filter, [self](std::vector<records::Player> rows) {
    hub::Mainish* hub = hub::Mainish::instance;
    if (!self || !hub || rows.empty()) {
      net::ShowBusyMessage(true);
      return;
    }
    hub->ingamegold = rows.front().gold;
    net::ShowBusyMessage(false);
    if (hub->ingamegold < self->coint) {
      net::ShowBusyMessage(true);
      return;
    }
    records::Withdraw wfilter;
    wfilter.user_id = platform::Remote().CurrentUserId();
    platform::Remote().ReadRows<records::Withdraw>(
        wfilter, [self](std::vector<records::Withdraw> wrows) {
          hub::Mainish* hub = hub::Mainish::instance;
          if (!self || !hub || wrows.empty()) return;
          if (UnsentPayout::Load() || wrows.front().wd_condition == 1) return;
          self->lastpaid = wrows.front().value;
          self->totalpaid = wrows.front().total;
          // Kept before it is sent, with the key that books it once (UnsentPayout.h).
          UnsentPayout::Keep(self->RequestRow(), platform::NewBookingKey());
          self->onprogress = 1;
          self->Updatecardonserver();
        });
  });
}

records::Withdraw Withdraw::RequestRow() const {
  const platform::RemoteData& remote = platform::Remote();
  records::Withdraw row;
  row.user_id = remote.CurrentUserId();
  row.user_name = remote.CurrentUserName();
  row.cardname = TextOf(cardname);
  row.cardno = TextOf(cardno);
  row.phoneno = TextOf(phoneno);
  row.wd_condition = 1;
  row.value = coint;
  row.last = lastpaid;
  row.total = coint + totalpaid;
  row.time = platform::LocalClock::NowText();
  return row;
}

void Withdraw::Updatecardonserver() {
  if (!UnsentPayout::Load()) {  // nothing kept to request
    if (net::RetryFlagRaised(&Connectiontry::withdrawupdatef))
      net::EndGuarded(&Connectiontry::withdrawupdatef, true);
    return;
  }
  Show(prepaidtext, true);
  if (!net::BeginGuarded(&Connectiontry::withdrawupdatef)) return;
  engine::Ref<Withdraw> self(this);
  net::Guarded([](auto answer) { UnsentPayout::Send(answer); },
               [self](records::BookingAnswer answer, const records::PayoutOutcome& out) {
                 hub::Mainish* hub = hub::Mainish::instance;
                 switch (answer) {
                   case records::BookingAnswer::Done:
                     if (hub) hub->TakeMoney(out.player);
                     if (self) self->RequestTaken();
                     return;
                   case records::BookingAnswer::Refused:
                     // Final: the gold is still the player's, and this request goes no further.
                     net::EndGuarded(&Connectiontry::withdrawupdatef, true);
                     if (self) {
                       self->onprogress = 0;
                       Show(self->prepaidtext, false);
                     }
                     if (net::CanvasMessageManager* canvas = net::CanvasMessageManager::Instance)
                       canvas->ShowNotice(ui::Say(
                           "The server did not accept a change; your balances are its own."));
                     if (hub) hub->Readfromsercer();
                     return;
                   case records::BookingAnswer::Failed:
                     engine::Debug::Log("Update failed!");
                     net::EndGuarded(&Connectiontry::withdrawupdatef, false);
                     return;
                 }
               });
}

void Withdraw::RequestTaken() {
  engine::Debug::Log("Update done!");
  // The payout goes on with the read of its row: the busy message stays up until then.
  net::SetRetryFlag(&Connectiontry::withdrawupdatef, false);
  if (hub::Mainish::instance) coint = hub::Mainish::instance->ingamegold;
  engine::Ref<Withdraw> self(this);
  StartCoroutine(engine::ExecuteAfterDelay(1, [self] {
    if (self) self->Readcaronserver();
  }));
}

void Withdraw::Readcaronserver() {
  if (!net::BeginGuarded(&Connectiontry::withdrawreadf)) return;
  engine::Ref<Withdraw> self(this);
  hub::CheckSession(&Connectiontry::withdrawreadf, [self] {
    if (self) self->GoreadW();
  });
}

void Withdraw::GoreadW() {
  if (!net::BeginGuarded(&Connectiontry::withdrawreadf)) return;
  net::ReadOwnRow<records::Withdraw, Withdraw>(
      &Connectiontry::withdrawreadf, this, [](Withdraw& self, const records::Withdraw& row) {
        if (self.cardname) self.cardname->SetText(row.cardname);
        if (self.cardno) self.cardno->SetText(row.cardno);
        if (self.phoneno) self.phoneno->SetText(row.phoneno);
        self.lastpaid = row.value;
        self.totalpaid = row.total;
        self.onprogress = row.wd_condition;
        net::SetRetryFlag(&Connectiontry::withdrawreadf, false);
        engine::Ref<Withdraw> ref(&self);
        self.StartCoroutine(engine::ExecuteAfterDelay(0.5f, [ref] {
          if (ref) ref->Checkonprogress();
        }));
      });
}

void Withdraw::Checkonprogress() {
  Show(paidtext, onprogress == 1);
  Show(prepaidtext, false);
  net::HideNetout();
  net::RefreshBusyMessage();  // never uncovers a guarded operation still pending
}

}  // namespace money
