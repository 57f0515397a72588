// The hub's server section: the guarded read and write of the Player record (see Mainish.h and
// net/GuardedOperation.h for the rules they keep), the reduced write, and what a read applies.
#include "accounts/Sessionid.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "hub/HubRules.h"
#include "hub/Mainish.h"
#include "hub/SessionCheck.h"
#include "hub/UnsentWrite.h"
#include "net/CanvasMessageManager.h"
#include "net/GuardedOperation.h"
#include "platform/net/RemoteClient.h"
#include "records/Gamesit.h"
#include "ui/Texts.h"

namespace hub {

using net::Connectiontry;

void Mainish::Readfromsercer() {
  if (!net::BeginGuarded(&Connectiontry::playerreadf)) return;
  if (readInFlight_) {
    readAgain_ = true;  // the read on its way may predate what the caller wants to see
    return;
  }
  // A read would replace changes the server has not got yet: the write goes first, and its
  // success runs the read. A booking on its way comes first too: its answer runs the read.
  if (writeInFlight_) return;
  if (bookingsInFlight_ > 0) {
    readAfterBookings_ = true;
    return;
  }
  if (net::RetryFlagRaised(&Connectiontry::playerupdatef)) {
    Updateserver();
    return;
  }
  readInFlight_ = true;
  engine::Ref<Mainish> self(this);
  CheckSession(
      &Connectiontry::playerreadf,
      [self] {
        if (!self) return;
        if (self->SendRead())
          net::SetRetryFlag(&Connectiontry::playerreadf, false);  // raised again if it fails
        else
          self->readInFlight_ = false;
      },
      [self] {
        if (self) self->readInFlight_ = false;
      });
}

void Mainish::GoRead() {
  SendRead();
}

bool Mainish::SendRead() {
  if (!net::BeginGuarded(&Connectiontry::playerreadf)) return false;
  net::ReadOwnRow<records::Player, Mainish>(
      &Connectiontry::playerreadf, this,
      [version = recordVersion_](Mainish& self, const records::Player& row) {
        self.ReadAnswered(row, version);
      },
      [](Mainish& self) { self.ReadFinished(false); });
  return true;
}

void Mainish::ReadAnswered(const records::Player& row, uint64_t sentAt) {
  // The row predates changes made here since the read was sent (a launch, a booking, a write):
  // taking it would undo them. The read is made again once they are on the server.
  if (WritePending() || recordVersion_ != sentAt) {
    net::SetRetryFlag(&Connectiontry::playerreadf, true);
    readInFlight_ = false;
    readAgain_ = false;
    if (!WritePending()) Readfromsercer();
    net::RefreshBusyMessage();
    return;
  }
  TakePlayerRow(row);
  net::SetRetryFlag(&Connectiontry::playerreadf, false);  // the read ends with the Gamesit row
  RefreshLeaderboardOnce();
  records::Gamesit site;
  site.id = row.gameup;
  engine::Ref<Mainish> self(this);
  // The read stays pending until the Gamesit row is in: launches wait for the difficulty it sets.
  net::Guarded(
      [&site](auto answer) { platform::Remote().ReadRows<records::Gamesit>(site, answer); },
      [self](const std::vector<records::Gamesit>& sites) {
        if (!self) return;
        if (!sites.empty()) {
          self->vercheck = sites.front().upcondition;
          self->warcheck = sites.front().warncondition;
          self->ApplyAvailability(self->vercheck);
        }
        self->ReadFinished(true);
      });
}

void Mainish::ReadFinished(bool ok) {
  readInFlight_ = false;
  if (readAgain_) {
    readAgain_ = false;
    Readfromsercer();
    return;
  }
  net::EndGuarded(&Connectiontry::playerreadf, ok);
}

void Mainish::RefreshLeaderboardOnce() {
  if (leadupdate && refreshLeaderboard && refreshLeaderboard()) leadupdate = false;
}

void Mainish::ApplyAvailability(int32_t code) {
  const Availability a = AvailabilityOf(code);
  auto apply = [](engine::GameObject* o, std::optional<bool> shown) {
    if (o && shown) o->SetActive(*shown);
  };
  apply(needupdatetxt, a.update);
  apply(serverbusytxt, a.busy);
  engine::GameObject* entries[] = {G1, G2, G3, G4};
  for (std::size_t i = 0; i < 4; ++i) apply(entries[i], a.entries[i]);
}

void Mainish::TakePlayerRow(const records::Player& row) {
  ingamegold = row.gold;
  ingamediamond = row.diamond;
  ingametotalDget = row.totalDget;
  ingametotalMget = row.totalMget;
  ingametower = row.tower;
  ingamedunk = row.dunk;
  ingamestack = row.Stack;
  ingameGame = row.Game;
  ingamecheck = row.inGame;
  ingametotalGbuy = row.totalGbuy;
  ingametotalGwin = row.totalGwin;
  ingametotalGloos = row.totalGloos;
  dmodelinfo = row.dmodel;
  if (ingamediamond == -1 && userban) userban->SetActive(true);
  Getdunkdata();
  GetKingdunkdata();
  Gettowerdata();
  Getstackdata();
  SyncCanvas();
  balancesShown_ = true;  // what the player gains from now on counts up
}

void Mainish::Updateserver() {
  KeepUnsent();
  if (!net::BeginGuarded(&Connectiontry::playerupdatef)) return;
  if (writeInFlight_) {
    // One write at a time, so the server never takes an older record after a newer one; the
    // latest record goes out when the one on its way has been answered.
    writeAgain_ = true;
    return;
  }
  writeInFlight_ = true;
  engine::Ref<Mainish> self(this);
  CheckSession(
      &Connectiontry::playerupdatef,
      [self] {
        if (!self) return;
        if (self->SendWrite())
          net::SetRetryFlag(&Connectiontry::playerupdatef, false);  // raised again if it fails
        else
          self->writeInFlight_ = false;
      },
      [self] {
        if (self) self->writeInFlight_ = false;
      });
}

void Mainish::Goupdate() {
  SendWrite();
}

bool Mainish::SendWrite() {
  if (!net::BeginGuarded(&Connectiontry::playerupdatef)) return false;
  KeepUnsent();
  ++recordVersion_;
  engine::Ref<Mainish> self(this);
  net::Guarded([this](auto answer) { platform::Remote().WritePlayer(PlayerRow(), answer); },
               [self, kept = keptVersion_, sent = recordVersion_, epoch = moneyEpoch_](
                   records::BookingAnswer answer, const records::MoneyFields& money) {
                 if (self) self->WriteAnswered(answer, money, kept, sent, epoch);
               });
  return true;
}

void Mainish::UpdateserverThen(std::function<void()> acknowledged) {
  WhenWritten(std::move(acknowledged));
  Updateserver();
}

void Mainish::WhenWritten(std::function<void()> acknowledged) {
  // Every write sent from now on carries the record as it is now.
  acknowledgedThen_.emplace_back(recordVersion_ + 1, std::move(acknowledged));
}

void Mainish::KeepChanges() {
  KeepUnsent();
  ++recordVersion_;  // a read on its way predates this change
  net::SetRetryFlag(&Connectiontry::playerupdatef, true);
}

void Mainish::WriteAnswered(records::BookingAnswer answer, const records::MoneyFields& money,
                            uint64_t kept, uint64_t sent, uint64_t epoch) {
  writeInFlight_ = false;
  if (answer == records::BookingAnswer::Failed) {
    engine::Debug::Log("Update failed!");
    writeAgain_ = false;  // the re-run sends the record as it is then
    net::EndGuarded(&Connectiontry::playerupdatef, false);
    return;
  }
  if (answer == records::BookingAnswer::Refused) {
    // A refusal is final: sending the same record again would be refused again. The kept
    // write goes, the server's row is read, and the player is told once.
    engine::Debug::Log("Update refused!");
    writeAgain_ = false;
    if (kept == keptVersion_) UnsentWrite::Forget();
    net::EndGuarded(&Connectiontry::playerupdatef, true);
    if (net::CanvasMessageManager* canvas = net::CanvasMessageManager::Instance)
      canvas->ShowNotice(ui::Say("The server did not accept a change; your balances are its own."));
    Readfromsercer();
    return;
  }
  // Money a write answers is the server's as it stood then: a booking answered since is newer.
  if (epoch == moneyEpoch_ && bookingsInFlight_ == 0) TakeMoney(money);
  engine::Debug::Log("Update done!");
  mainupdatedone = true;
  if (kept == keptVersion_) UnsentWrite::Forget();
  std::vector<std::function<void()>> due;
  std::erase_if(acknowledgedThen_, [&](auto& waiting) {
    if (waiting.first > sent) return false;
    due.push_back(std::move(waiting.second));
    return true;
  });
  const bool again = writeAgain_;
  writeAgain_ = false;
  if (again)
    Updateserver();
  else
    net::EndGuarded(&Connectiontry::playerupdatef, true);
  for (auto& acknowledged : due) acknowledged();
  if (!again && net::RetryFlagRaised(&Connectiontry::playerreadf)) Readfromsercer();
}

bool Mainish::WritePending() const {
  return writeInFlight_ || net::RetryFlagRaised(&Connectiontry::playerupdatef);
}

void Mainish::KeepUnsent() {
  Dunkstatusupdate();
  Towerstatusupdate();
  Kingdunkupdate();
  Stackstatusupdate();
  accounts::Sessionid* holder = accounts::Sessionid::Instance;
  if (!holder || platform::Remote().CurrentUserId() == 0) return;
  UnsentWrite::Keep(holder->gamesid, PlayerRow(), platform::Remote().PlayerWriteBasis());
  ++keptVersion_;
}

void Mainish::Rewritereg() {
  // The reduced write sends the texts as they stand and leaves Stack, Game and dmodel empty.
  records::Player row = PlayerRow();
  row.Stack.clear();
  row.Game.clear();
  row.dmodel.clear();
  // Not a retried operation (no flag): the busy message covers it while it is on its way.
  net::Guarded([&row](auto answer) { platform::Remote().WritePlayer(row, answer); },
               [](records::BookingAnswer answer, const records::MoneyFields&) {
                 engine::Debug::Log(answer == records::BookingAnswer::Done ? " Player Update done!"
                                                                           : "Update failed!");
                 net::RefreshBusyMessage();
               });
  net::RefreshBusyMessage();
}

records::Player Mainish::PlayerRow() const {
  const platform::RemoteData& remote = platform::Remote();
  records::Player p;
  p.user_id = remote.CurrentUserId();
  p.name = remote.CurrentUserName();
  p.gold = ingamegold;
  p.diamond = ingamediamond;
  p.tower = ingametower;
  p.dunk = ingamedunk;
  p.inGame = ingamecheck;
  p.totalDget = ingametotalDget;
  p.totalGbuy = ingametotalGbuy;
  p.totalGwin = ingametotalGwin;
  p.totalGloos = ingametotalGloos;
  p.totalMget = ingametotalMget;
  p.gameup = 1;
  p.Stack = ingamestack;
  p.Game = ingameGame;
  p.dmodel = dmodelinfo;
  return p;
}

}  // namespace hub
