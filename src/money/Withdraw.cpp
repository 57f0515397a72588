#include "money/Withdraw.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "hub/SessionCheck.h"
#include "net/Connectiontry.h"
#include "net/GuardedOperation.h"
#include "platform/LocalClock.h"
#include "platform/RemoteClient.h"
#include "platform/RemoteData.h"
#include "platform/System.h"
#include "platform/UnicodeText.h"
#include "records/Player.h"
#include "records/Withdraw.h"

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
}

void Withdraw::Update() {
  if (farsitest) farsitest->text = TextOf(cardname);
  Show(minamounttxt, coint < 10);
  cash = coint * kMoneyPerGold;
  if (cointext) cointext->text = std::to_string(coint);
  if (cashtext) cashtext->text = std::to_string(cash);
}

void Withdraw::increasestartcoins() {
  if (hub::Mainish::instance && coint < hub::Mainish::instance->ingamegold) ++coint;
}

void Withdraw::deacrementstartcoins() {
  if (coint > 0) --coint;
}

void Withdraw::withdraw() {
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
  platform::Remote().ReadRows<records::Player>(
      "player/data/", filter, [self](std::vector<records::Player> rows) {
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
            "withdraw/data/", wfilter, [self](std::vector<records::Withdraw> wrows) {
              hub::Mainish* hub = hub::Mainish::instance;
              if (!self || !hub || wrows.empty()) return;
              self->lastpaid = wrows.front().value;
              self->totalpaid = wrows.front().total;
              hub->ingamegold -= self->coint;
              hub->ingametotalMget = self->totalpaid + self->coint;
              self->Updatecardonserver();
            });
      });
}

void Withdraw::Updatecardonserver() {
  Show(prepaidtext, true);
  if (!net::BeginGuarded(&Connectiontry::withdrawupdatef)) return;
  engine::Ref<Withdraw> self(this);
  hub::CheckSession(&Connectiontry::withdrawupdatef, [self] {
    hub::Mainish* hub = hub::Mainish::instance;
    if (!self || !hub) return;
    records::Player row = hub->PlayerRow();
    row.dmodel = platform::System::DeviceModel();
    // The flag stays raised until the write is answered: a lost answer re-runs the whole step.
    net::RequestSent();
    platform::Remote().UpdateRow("player/data/", row, [self](bool ok) {
      net::AnswerArrived();
      engine::Debug::Log(ok ? "Update done!" : "Update failed!");
      net::EndGuarded(&Connectiontry::withdrawupdatef, ok);
      if (ok && self) self->GoupdateW();
    });
  });
}

void Withdraw::GoupdateW() {
  if (!net::BeginGuarded(&Connectiontry::withdrawupdatef)) return;
  platform::RemoteData& remote = platform::Remote();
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
  engine::Ref<Withdraw> self(this);
  net::RequestSent();
  remote.UpdateRow("withdraw/data/", row, [self](bool ok) {
    net::AnswerArrived();
    if (!ok) {
      engine::Debug::Log("Update failed!");
      net::EndGuarded(&Connectiontry::withdrawupdatef, false);
      return;
    }
    engine::Debug::Log("Update done!");
    // The payout goes on with the read of its row: the busy message stays up until then.
    net::SetRetryFlag(&Connectiontry::withdrawupdatef, false);
    if (!self) return;
    if (hub::Mainish::instance) self->coint = hub::Mainish::instance->ingamegold;
    self->StartCoroutine(engine::ExecuteAfterDelay(1, [self] {
      if (self) self->Readcaronserver();
    }));
  });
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
  records::Withdraw filter;
  filter.user_id = platform::Remote().CurrentUserId();
  engine::Ref<Withdraw> self(this);
  net::RequestSent();
  platform::Remote().ReadRows<records::Withdraw>(
      "withdraw/data/", filter, [self](std::vector<records::Withdraw> rows) {
        net::AnswerArrived();
        if (!self) return;
        if (rows.empty()) {
          net::EndGuarded(&Connectiontry::withdrawreadf, false);
          engine::Debug::LogWarning("No results!");
          return;
        }
        const records::Withdraw& row = rows.front();
        if (self->cardname) self->cardname->SetText(row.cardname);
        if (self->cardno) self->cardno->SetText(row.cardno);
        if (self->phoneno) self->phoneno->SetText(row.phoneno);
        self->lastpaid = row.value;
        self->totalpaid = row.total;
        self->onprogress = row.wd_condition;
        net::SetRetryFlag(&Connectiontry::withdrawreadf, false);
        self->StartCoroutine(engine::ExecuteAfterDelay(0.5f, [self] {
          if (self) self->Checkonprogress();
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
