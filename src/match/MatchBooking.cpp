/*
 * Books one match on the hub's in-memory record. Game() or King() fixes the counters, prize and
 * audit wording up front, and Start(), Win() and Loss() apply them to whichever hub is live at the
 * call. Start() has to come before Win(), which takes back the loss that Start() counted. The
 * changed record goes out through Write(), which the managers call themselves.
 */
#include "match/MatchBooking.h"

#include "engagement/Leader.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "hub/Mainish.h"
#include "platform/LocalClock.h"
#include "records/MatchPrizes.h"

namespace match {

MatchBooking MatchBooking::Game(const MatchRules& rules, bool diamond) {
  MatchBooking b;
  b.live_ = true;
  b.diamond_ = diamond;
  b.staked_ = !diamond;
  b.auditPrefix_ = std::string(rules.auditGame) + (diamond ? "D" : "G");
  b.scoreSeparator_ = rules.scoreSeparator;
  b.lossNote_ = rules.diamondLossNote;
  b.winNote_ = rules.diamondWinNote;
  if (diamond) {
    b.counters_ = StakeColumn::OneDiamond(rules.counters);
    b.prize_ = rules.diamondPrize;
  } else if (hub::Mainish* hub = hub::Mainish::instance) {
    b.stake_ = hub->gamestartcoin;
    b.prize_ = hub->gameprize;
    // A stake off the ladder, such as 30, yields no counters; gold, totals and the audit line are
    // still booked.
    b.counters_ = StakeColumn::AtStake(rules.counters, b.stake_);
  }
  return b;
}

MatchBooking MatchBooking::King(bool kingad) {
  MatchBooking b;
  b.live_ = true;
  b.auditPrefix_ = kingad ? "KingAD" : "KingDunk";
  // stake_ stays 0 here, so a win adds the whole prize to ingametotalGwin and nothing to
  // ingametotalGloos.
  b.prize_ = records::kKingPrize;
  b.scoreSeparator_ = " - ";
  using hub::Mainish;
  b.counters_ = kingad ? CounterTriple{&Mainish::ka, &Mainish::kaw, &Mainish::kal}
                       : CounterTriple{&Mainish::KD, &Mainish::KDW, &Mainish::KDL};
  return b;
}

hub::Mainish* MatchBooking::Hub() const {
  return live_ ? hub::Mainish::instance : nullptr;
}

void MatchBooking::Start() const {
  hub::Mainish* hub = Hub();
  if (!hub) return;
  if (counters_) {
    hub->*counters_->played += 1;
    hub->*counters_->lost += 1;
  }
  Audit("inGame", staked_ ? std::to_string(stake_) + " - " : "");
}

void MatchBooking::Win() const {
  hub::Mainish* hub = Hub();
  if (!hub) return;
  if (counters_) {
    hub->*counters_->won += 1;
    hub->*counters_->lost -= 1;
  }
  if (!diamond_) engine::Debug::Log("win");
  hub->ingamegold += prize_;
  // Together the two totals rise by the full prize: at stake 10 and prize 18 they get 8 and 10.
  hub->ingametotalGwin += prize_ - stake_;
  hub->ingametotalGloos += stake_;
  if (engagement::Leader* leader = engagement::Leader::instance) leader->AddScore(prize_);
  Audit("win", staked_ ? std::to_string(stake_) + " - " : winNote_);
  hub->MatchEnded(true);
}

void MatchBooking::Loss(const std::string& score) const {
  if (!Hub()) return;
  // At stake 20, a stack score of 7 gives "7-" and then "20 - ", so the line begins
  // "StackG-loos-7-20 - ".
  std::string details = scoreSeparator_ ? score + scoreSeparator_ : "";
  details += staked_ ? std::to_string(stake_) + " - " : lossNote_;
  Audit("loos", details);
  Hub()->MatchEnded(false);
}

// Needs a live Hub(), which the callers check first. Each call replaces the previous line in
// ingamecheck.
void MatchBooking::Audit(const char* event, const std::string& details) const {
  Hub()->ingamecheck = auditPrefix_ + "-" + event + "-" + details + platform::LocalClock::NowText();
}

std::string MatchBooking::PlayAgainStake() {
  hub::Mainish* hub = hub::Mainish::instance;
  return hub ? std::to_string(hub->gamestartcoin) : "";
}

void MatchBooking::Write() {
  if (hub::Mainish* hub = hub::Mainish::instance) hub->Updateserver();
}

void MatchBooking::PlayAgain(engine::GameObject* notice, void (hub::Mainish::*launch)()) {
  hub::Mainish* hub = hub::Mainish::instance;
  if (!hub) return;
  // Gold equal to the stake is enough: at stake 10, 10 gold launches and 9 shows the notice.
  if (hub->ingamegold < hub->gamestartcoin) {
    notice->SetActive(true);
    return;
  }
  (hub->*launch)();
}

}  // namespace match
