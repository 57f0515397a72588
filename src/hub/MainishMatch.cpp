// The hub's bank section: launches that wait for their match's ticket, the match's end with its
// result, and the money the server's answers carry (see Mainish.h).
#include "engine/Log.h"
#include "engine/SceneManager.h"
#include "hub/Mainish.h"
#include "hub/UnsentResults.h"
#include "net/CanvasMessageManager.h"
#include "net/GuardedOperation.h"
#include "platform/BookingKey.h"
#include "platform/net/RemoteClient.h"
#include "ui/Texts.h"

namespace hub {

namespace {

// Takes a launch from the balance check through its ticket to the booked result. A launch is
// stored with its booking key before anything is sent, and a ticket answered Done turns it into
// the match being played and its recorder. The match's end keeps the result and sends it under a
// key made when the match began. Answers that bring money overwrite the local balances and raise
// counters, so that reads and writes already on their way cannot put older values back.
const char* GameName(replay::Game game) {
  switch (game) {
    case replay::Game::Dunk:
      return "dunk";
    case replay::Game::King:
      return "king";
    case replay::Game::Tower:
      return "tower";
    case replay::Game::Stack:
      return "stack";
  }
  return "";
}

const char* ModeName(replay::Mode mode) {
  switch (mode) {
    case replay::Mode::Staked:
      return "staked";
    case replay::Mode::Diamond:
      return "diamond";
    case replay::Mode::King:
      return "king";
    case replay::Mode::KingAd:
      return "kingad";
    case replay::Mode::Free:
      return "free";
  }
  return "";
}

/// What king dunk paid with gold costs.
constexpr int32_t kKingPrice = 2;

}  // namespace

// Sends nothing when the balance is short, a launch is not allowed or a ticket is already on its
// way. The flag is a pointer to member, written only once the ticket is granted.
void Mainish::LaunchBanked(replay::Game game, replay::Mode mode, const char* scene,
                           bool Mainish::*flag, bool flagValue) {
  const int32_t gold = mode == replay::Mode::Staked ? gamestartcoin
                       : mode == replay::Mode::King ? kKingPrice
                                                    : 0;
  if (mode == replay::Mode::Diamond && ingamediamond < 1) {
    NotenoughtDoimond->SetActive(true);
    return;
  }
  if (ingamegold < gold) {
    NotenoughtGold->SetActive(true);
    return;
  }
  // Checked before launch_ is replaced, so the launch a ticket on its way belongs to stays intact
  // until its answer.
  if (!LaunchAllowed() || ticketInFlight_) return;
  records::TicketRequest request{"", GameName(game), ModeName(mode),
                                 mode == replay::Mode::Staked ? gamestartcoin : 0,
                                 replay::kBuildVersion};
  // The same launch pressed again after an unanswered ticket asks under that ticket's key, so the
  // server answers the ticket it may have booked instead of taking a second stake.
  const bool same =
      launch_ && launch_->request.game == request.game && launch_->request.mode == request.mode &&
      launch_->request.stake == request.stake && launch_->request.version == request.version &&
      launch_->user == platform::Remote().CurrentUserId();
  // Pressing again with a stake of 10 after an unanswered 5 counts as a different launch and gets
  // a new key.
  request.key = same ? launch_->request.key : platform::NewBookingKey();
  launch_ = Launch{request, game, mode, scene, flag, flagValue, platform::Remote().CurrentUserId()};
  if (net::Connectiontry::instance && !net::Connectiontry::instance->IsConnected()) {
    net::ShowNetout(true);
    return;
  }
  ticketInFlight_ = true;
  // While this count is above zero, Readfromsercer puts its read off; TicketAnswered lowers it
  // again through BookingDone.
  ++bookingsInFlight_;
  engine::Ref<Mainish> self(this);
  net::Guarded([&request](auto answer) { platform::Remote().RequestTicket(request, answer); },
               [self](records::BookingAnswer answer, const records::MatchTicket& ticket) {
                 if (self)
                   self->TicketAnswered(answer, ticket);
                 else
                   net::RefreshBusyMessage();
               });
  net::RefreshBusyMessage();
}

// A failed answer leaves launch_ in place for another try. A refused or granted one clears it, so
// the next press starts under a new key.
void Mainish::TicketAnswered(records::BookingAnswer answer, const records::MatchTicket& ticket) {
  ticketInFlight_ = false;
  BookingDone();
  net::RefreshBusyMessage();
  if (!launch_) return;
  if (answer == records::BookingAnswer::Failed) {
    // The key stays with the launch: pressing it again asks for this very ticket.
    engine::Debug::Log("Ticket failed!");
    if (!platform::Remote().serviceReached()) net::ShowNetout(true);
    return;
  }
  // Copied because launch_ is emptied on the next line, while the mode, flag and scene are still
  // needed.
  const Launch launch = *launch_;
  launch_.reset();
  if (answer == records::BookingAnswer::Refused) {
    engine::Debug::Log("Ticket refused!");
    (launch.mode == replay::Mode::Diamond ? NotenoughtDoimond : NotenoughtGold)->SetActive(true);
    Readfromsercer();  // the server's balances say why
    return;
  }
  BookingAnswered(ticket.player);
  this->*launch.flag = launch.flagValue;
  if (launch.mode == replay::Mode::KingAd) {
    // Each advertisement game needs its own advertisements.
    watchad = 0;
    SaveMustWatch(mustwatch);
  }
  // What the match cost, for the recorder's setup: a stake of 5 gives 5, King gives 2 although its
  // request carries stake 0, and the other modes give 0.
  const int32_t taken = launch.mode == replay::Mode::Staked ? launch.request.stake
                        : launch.mode == replay::Mode::King ? kKingPrice
                                                            : 0;
  const replay::MatchSetup setup{ticket.seed,    launch.game,    launch.mode,   taken,
                                 ticket.hardsit, ticket.veteran, ticket.version};
  playing_ = Playing{ticket, platform::NewBookingKey(), launch.user};
  // Assigning alone would build the new Recorder while the old one still existed, and destroy the
  // old one last.
  recorder_.reset();  // a match left unfinished ends before the next begins
  recorder_ = std::make_unique<replay::Recorder>(setup);
  engine::SceneManager::LoadScene(launch.scene);
}

// Works once per match: playing_ is emptied at the start, so a second call returns without booking
// another result.
void Mainish::MatchEnded(bool won) {
  if (!playing_) return;
  const Playing match = std::move(*playing_);
  playing_.reset();
  UnsentResults::Kept result{match.user,
                             match.ticket.match,
                             match.ticket.ticket,
                             match.resultKey,
                             recorder_ ? recorder_->Finish() : std::string(),
                             won};
  // Kept before it is sent, so an answer of Failed still leaves a copy for SendKeptResults.
  UnsentResults::Keep(result);
  ++bookingsInFlight_;
  engine::Ref<Mainish> self(this);
  UnsentResults::Send(
      result, [self](records::BookingAnswer answer, const records::MatchOutcome& outcome) {
        if (!self) return;
        switch (answer) {
          case records::BookingAnswer::Done:
            self->BookingAnswered(outcome.player);
            break;
          case records::BookingAnswer::Refused:
            if (net::CanvasMessageManager* canvas = net::CanvasMessageManager::Instance)
              canvas->ShowNotice(ui::Say("The server did not accept this match's result."));
            self->Readfromsercer();
            break;
          case records::BookingAnswer::Failed:
            engine::Debug::Log("Result kept: it is sent at the next sign-in.");
            break;
        }
        // Comes after the switch on purpose. A read asked for by the refused case is put off while
        // this booking still counts; when the count drops from 1 to 0 here, that read runs.
        self->BookingDone();
      });
  recorder_.reset();  // the match is over: later draws are the run's again
}

// Looks up instance as each answer arrives instead of holding on to this object, so the money goes
// to whichever hub exists then.
void Mainish::SendKeptResults() {
  UnsentResults::SendKept(
      [](const records::MatchOutcome& outcome) {
        if (instance) instance->BookingAnswered(outcome.player);
      },
      [](int refused) {
        if (refused == 0) return;
        if (net::CanvasMessageManager* canvas = net::CanvasMessageManager::Instance)
          canvas->ShowNotice(
              ui::Say("A match result kept on this phone was not accepted by the server."));
      });
}

// The local count rises at once and stays raised even if the booking fails. Each call makes its
// own key, so two advertisements are two separate bookings.
void Mainish::AdWatched() {
  watchad += 1;
  platform::Remote().Reward(platform::NewBookingKey(), "ad", "king",
                            [](records::BookingAnswer answer, const records::RewardOutcome&) {
                              if (answer != records::BookingAnswer::Done)
                                engine::Debug::Log("Advertisement not booked.");
                            });
}

// Every raise of bookingsInFlight_ needs one call here, whatever the answer was, or postponed
// reads would never run.
void Mainish::BookingDone() {
  --bookingsInFlight_;
  if (bookingsInFlight_ > 0 || !readAfterBookings_) return;
  readAfterBookings_ = false;
  Readfromsercer();
}

// A write sent at epoch 4 and answered after this raises it to 5 has its balances ignored by
// WriteAnswered.
void Mainish::BookingAnswered(const records::MoneyFields& money) {
  TakeMoney(money);
  ++moneyEpoch_;
  ++recordVersion_;  // a read on its way predates this booking
}

// Sets the balances to the server's totals; nothing is added up. WriteAnswered calls it directly,
// without raising the epoch.
void Mainish::TakeMoney(const records::MoneyFields& money) {
  ingamegold = money.gold;
  ingamediamond = money.diamond;
  ingametotalGbuy = money.totalGbuy;
  ingametotalMget = money.totalMget;
  ingametotalDget = money.totalDget;
  ingametotalGwin = money.totalGwin;
  ingametotalGloos = money.totalGloos;
  // An empty dmodel means the answer carries none, so the current text stays.
  if (!money.dmodel.empty()) dmodelinfo = money.dmodel;
  SyncCanvas();
}

}  // namespace hub
