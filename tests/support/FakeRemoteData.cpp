/*
 * Answers remote-data calls from maps held in memory, so a test can play the service's part.
 * Nearly all operations hand an act closure to Handle, which records the call, picks the mode,
 * runs act at once and passes its answer to Deliver for the main-thread queue, or parks it in
 * held_. Bookings add a layer, Booking, which keeps each outcome under its idempotency key. Rows
 * live as JSON text per api and key, written through PutJson. The session that Login opens decides
 * whose rows most calls may touch, and a stake taken by RequestTicket is settled later by
 * SendResult through the entry in tickets_.
 */
#include "support/FakeRemoteData.h"

#include <nlohmann/json.hpp>

#include "engine/MainThread.h"
#include "platform/System.h"
#include "records/GoldPacks.h"
#include "records/MatchPrizes.h"
#include "records/SpinPrizes.h"
#include "replay/CurrentMatch.h"
#include "replay/MatchLog.h"

namespace testing_support {
namespace {

using nlohmann::json;

// The one table keyed by the row's own id instead of user_id; PutJson and Query branch on it, and
// UpdateRowJson refuses to write it.
const char* const kGamesit = "player/gamesit/";
const char* const kZeroStats = "10-0,0,0/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0";

// Query and UpdateRowJson turn away other table names, while Put and Get accept whatever name a
// test passes.
bool Known(const std::string& api) {
  return api == kGamesit || api == "player/data/" || api == "purchase/data/" ||
         api == "withdraw/data/" || api == "sessionid/data/";
}

}  // namespace

FakeRemoteData::FakeRemoteData() {
  records::Leaderboard board;
  board.user_id = 1;
  // Visits fields of several types, so the if constexpr is needed: assigning "empty" would not
  // compile for the numeric ones. Only string fields whose name starts with 's' are filled; other
  // strings stay as they are.
  records::Leaderboard::ForEachField(board, [](const char* name, auto& field) {
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>)
      if (name[0] == 's') field = "empty";
  });
  shared_[{"leaderboard", 1}] = board;
  // AddAccount gives new players gameup 1, and RequestTicket looks up this row by that number, so
  // id 1 has to exist before a ticket is asked for.
  Put(kGamesit, records::Gamesit{1, 114, 0, 0, ""});
}

// Destroying alive_ with the object is what turns answers still waiting in the main-thread queue
// into no-ops.
FakeRemoteData::~FakeRemoteData() = default;

// Handle reads the mode when a call is made, so a change here does not affect answers already held
// or queued.
void FakeRemoteData::SetMode(Op op, Mode mode) {
  modes_[op] = mode;
}

void FakeRemoteData::SetMode(const std::string& call, Mode mode) {
  callModes_[call] = mode;
}

// An index past the end is ignored. Erasing shifts the later answers down: after Release(0), the
// answer that was at 1 is the new 0.
void FakeRemoteData::Release(std::size_t index) {
  if (index >= held_.size()) return;
  auto answer = std::move(held_[index]);
  held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index));
  Deliver(std::move(answer));
}

void FakeRemoteData::ReleaseAll() {
  while (!held_.empty()) Release(0);
}

// The queued function may outlive the fake, so it carries a weak_ptr to alive_ and checks it
// before touching this. Answered runs before the answer, so the app has heard about the connection
// and the session by the time the caller's callback runs.
void FakeRemoteData::Deliver(std::function<void()> answer, bool reached, bool sessionRefused) {
  std::weak_ptr<bool> alive = alive_;
  engine::MainThread::Post([this, alive, answer = std::move(answer), reached, sessionRefused] {
    if (!alive.lock()) return;
    Answered(reached, sessionRefused);
    answer();
  });
}

// Common path of the operations. The order of the checks matters: a revoked session wins over any
// mode, the modes that change nothing return before act runs, and only then may act alter state.
// Since act runs during the call itself, Hold and Lost leave the state already changed while the
// caller has no answer or a failed one.
void FakeRemoteData::Handle(Op op, const std::string& call,
                            std::function<std::function<void()>()> act,
                            std::function<void()> refusal, std::function<void()> refused) {
  calls_.push_back(call);
  // A mode set by call name beats the one set for the whole operation, so a test can fail
  // "ReadRows player/data/" and leave the other reads answering.
  Mode mode = callModes_.count(call) ? callModes_[call]
              : modes_.count(op)     ? modes_[op]
                                     : Mode::Answer;
  // These four work without a session, so a revoked one does not stop them.
  const bool needsSession = op != Op::Login && op != Op::Register &&
                            op != Op::GenerateOneTimeCode && op != Op::ChangePasswordWithCode;
  // A revoked_ of 0 means nothing was revoked; without that test, signed-out calls, whose userId
  // is also 0, would be reported as refused sessions.
  if (needsSession && revoked_ != 0 && revoked_ == session_.userId) {
    Deliver(std::move(refusal), true, true);
    return;
  }
  if (mode == Mode::Refuse) {
    // Only bookings and WritePlayer pass a separate refused answer; for the rest Refuse falls back
    // to the plain failure.
    Deliver(refused ? std::move(refused) : std::move(refusal));
    return;
  }
  if (mode == Mode::Fail || mode == Mode::Empty || mode == Mode::Unreachable) {
    Deliver(std::move(refusal), mode != Mode::Unreachable);
    return;
  }
  std::function<void()> answer = act();
  // act has already run, so the change stands although the caller hears of a failure. This lets a
  // test repeat a booking under the same key and see that it is not booked twice.
  if (mode == Mode::Lost) {
    Deliver(std::move(refusal), false);
    return;
  }
  if (mode == Mode::Hold)
    held_.push_back(std::move(answer));
  else
    Deliver(std::move(answer));
}

// Ids count up from 1, which leaves 0 free to mean "signed out". An existing username is
// overwritten with a new id while the rows under the old id remain; Register checks for duplicates
// first, a direct call does not.
int32_t FakeRemoteData::AddAccount(const std::string& username, const std::string& password) {
  int32_t id = nextUserId_++;
  accounts_[username] = {id, password, ""};
  records::Player p;
  p.user_id = id;
  p.name = username;
  p.tower = p.Stack = kZeroStats;
  p.dunk = p.Game = "0,0,0";
  p.inGame = "NewUser";
  p.gameup = 1;
  Put("player/data/", p);
  records::Purchase pu;
  pu.user_id = id;
  pu.user_name = username;
  Put("purchase/data/", pu);
  records::Withdraw w;
  w.user_id = id;
  w.user_name = username;
  w.phoneno = username;
  Put("withdraw/data/", w);
  records::Sessionid s;
  s.user_id = id;
  Put("sessionid/data/", s);
  return id;
}

// Replaces the whole row, so fields missing from text are lost rather than merged. The row id is
// the exception: an existing row keeps its id whatever text says, a Gamesit row uses its key, and
// other new rows draw from nextRowId_. On a fresh fake the first account's four rows get ids 1 to
// 4.
void FakeRemoteData::PutJson(const std::string& api, const std::string& text) {
  json j = json::parse(text);
  int32_t key = j.value(api == kGamesit ? "id" : "user_id", 0);
  auto& table = rows_[api];
  auto old = table.find(key);
  j["id"] = old != table.end() ? json::parse(old->second).value("id", 0)
            : api == kGamesit  ? key
                               : nextRowId_++;
  table[key] = j.dump();
}

// A missing row reads as an empty object, from which Get builds its default record.
std::string FakeRemoteData::RowJson(const std::string& api, int32_t key) const {
  auto t = rows_.find(api);
  if (t == rows_.end()) return "{}";
  auto r = t->second.find(key);
  return r == t->second.end() ? "{}" : r->second;
}

void FakeRemoteData::Remove(const std::string& api, int32_t key) {
  rows_[api].erase(key);
}

// Creates the entry when it is absent. ReadShared and WriteShared only find existing entries, so a
// test calls this first to make a new table or owner available.
records::Leaderboard& FakeRemoteData::Shared(const std::string& table, int32_t owner) {
  return shared_[{table, owner}];
}

std::string FakeRemoteData::SentCode(const std::string& username) const {
  auto it = accounts_.find(username);
  return it == accounts_.end() ? "" : it->second.code;
}

std::vector<std::string> FakeRemoteData::Query(const std::string& api,
                                               const std::string& filter) const {
  std::vector<std::string> out;
  // Parsing without exceptions turns malformed text into a discarded value, which fails is_object
  // below and gives an empty result.
  json f = json::parse(filter, nullptr, false);
  if (session_.userId == 0 || !Known(api) || !f.is_object()) return out;
  auto t = rows_.find(api);
  if (t == rows_.end()) return out;
  if (api == kGamesit) {
    int32_t id = f.value("id", 0);
    for (auto& [key, text] : t->second)
      if (key == id) out.push_back(text);
    return out;
  }
  // A filter that leaves user_id out means the signed-in player; one naming another player finds
  // nothing, even if that row exists.
  if (f.value("user_id", session_.userId) != session_.userId) return out;
  auto r = t->second.find(session_.userId);
  if (r != t->second.end()) out.push_back(r->second);
  return out;
}

// The session opens while act runs, so under Hold the player is signed in before the callback says
// so. A wrong password leaves an earlier session in place.
void FakeRemoteData::Login(const std::string& username, const std::string& password, Done done) {
  Handle(
      Op::Login, "Login",
      [this, username, password, done] {
        auto it = accounts_.find(username);
        bool ok = it != accounts_.end() && it->second.password == password;
        if (ok) session_ = {it->second.id, username, "2024-01-01 10:00:00", "2024-01-02 10:00:00"};
        return std::function<void()>([done, ok] { done(ok); });
      },
      [done] { done(false); });
}

// Creates the account but does not sign in; the caller still has to call Login.
void FakeRemoteData::Register(const std::string& username, const std::string& password, Done done) {
  Handle(
      Op::Register, "Register",
      [this, username, password, done] {
        bool ok = !username.empty() && !accounts_.count(username);
        if (ok) AddAccount(username, password);
        return std::function<void()>([done, ok] { done(ok); });
      },
      [done] { done(false); });
}

// Bypasses Handle: there is no answer to deliver, so modes have no effect on it.
void FakeRemoteData::Logout() {
  calls_.push_back("Logout");
  session_ = {};
}

void FakeRemoteData::ChangePassword(const std::string& username, const std::string& oldPassword,
                                    const std::string& newPassword, Done done) {
  Handle(
      Op::ChangePassword, "ChangePassword",
      [this, username, oldPassword, newPassword, done] {
        auto it = accounts_.find(username);
        // The account must belong to the session as well as match the old password. Signed out,
        // userId is 0 and matches no account, since ids start at 1.
        bool ok = it != accounts_.end() && it->second.id == session_.userId &&
                  it->second.password == oldPassword;
        if (ok) it->second.password = newPassword;
        return std::function<void()>([done, ok] { done(ok); });
      },
      [done] { done(false); });
}

// Answers success with an empty code even for an unknown username, so the caller cannot tell the
// difference; the test fetches the code through SentCode.
void FakeRemoteData::GenerateOneTimeCode(
    const std::string& username, std::function<void(bool success, const std::string& code)> done) {
  Handle(
      Op::GenerateOneTimeCode, "GenerateOneTimeCode",
      [this, username, done] {
        auto it = accounts_.find(username);
        // The remainder is taken before the addition, keeping the code within 100000 to 999999.
        // The counter is shared with row ids: after one account on a fresh fake it stands at 5,
        // giving "100005". A new code replaces the previous one.
        if (it != accounts_.end()) it->second.code = std::to_string(100000 + nextRowId_++ % 900000);
        return std::function<void()>([done] { done(true, ""); });
      },
      [done] { done(false, ""); });
}

void FakeRemoteData::ChangePasswordWithCode(const std::string& username, const std::string& code,
                                            const std::string& newPassword, Done done) {
  Handle(
      Op::ChangePasswordWithCode, "ChangePasswordWithCode",
      [this, username, code, newPassword, done] {
        auto it = accounts_.find(username);
        // An account with no pending code stores "", so the empty check stops an empty input from
        // matching it. Clearing the code on success below makes it good for one use.
        bool ok = it != accounts_.end() && !code.empty() && it->second.code == code;
        if (ok) {
          it->second.password = newPassword;
          it->second.code.clear();
        }
        return std::function<void()>([done, ok] { done(ok); });
      },
      [done] { done(false); });
}

void FakeRemoteData::ReadRowsJson(const std::string& api, const std::string& filter,
                                  std::function<void(std::vector<std::string>)> done) {
  Handle(
      Op::ReadRows, "ReadRows " + api,
      [this, api, filter, done] {
        std::vector<std::string> rows = Query(api, filter);
        return std::function<void()>([done, rows] { done(rows); });
      },
      [done] { done({}); });
}

void FakeRemoteData::ReadOneRowJson(const std::string& api, const std::string& filter,
                                    std::function<void(bool, const std::string&)> done) {
  Handle(
      Op::ReadOneRow, "ReadOneRow " + api,
      [this, api, filter, done] {
        // The rows are copied at call time, so a held answer shows the data as it was when asked,
        // not when released.
        std::vector<std::string> rows = Query(api, filter);
        std::string row = rows.empty() ? "" : rows.front();
        return std::function<void()>([done, row] { done(!row.empty(), row); });
      },
      [done] { done(false, ""); });
}

void FakeRemoteData::UpdateRowJson(const std::string& api, const std::string& record, Done done) {
  Handle(
      Op::UpdateRow, "UpdateRow " + api,
      [this, api, record, done] {
        json r = json::parse(record, nullptr, false);
        bool ok = session_.userId != 0 && Known(api) && api != kGamesit && r.is_object() &&
                  r.value("user_id", session_.userId) == session_.userId;
        if (ok) {
          // A record without user_id passes the check above by default, so it is filled in here;
          // PutJson would otherwise file it under key 0.
          r["user_id"] = session_.userId;
          // Must come before PutJson, because the rise is measured against the row still stored: a
          // stored totalGbuy of 100 and a written 600 give a rise of 500 to match against claims.
          if (api == "player/data/")
            UseClaims(r.value("totalGbuy", 0) -
                      Get<records::Player>(api, session_.userId).totalGbuy);
          PutJson(api, r.dump());
        }
        return std::function<void()>([done, ok] { done(ok); });
      },
      [done] { done(false); });
}

void FakeRemoteData::ReadShared(const std::string& table, int32_t owner,
                                std::function<void(bool, const records::Leaderboard&)> done) {
  Handle(
      Op::ReadShared, "ReadShared " + table,
      [this, table, owner, done] {
        auto it = shared_.find({table, owner});
        bool ok = session_.userId != 0 && it != shared_.end();
        records::Leaderboard row = ok ? it->second : records::Leaderboard{};
        return std::function<void()>([done, ok, row] { done(ok, row); });
      },
      [done] { done(false, records::Leaderboard{}); });
}

void FakeRemoteData::WriteShared(const std::string& table, int32_t owner,
                                 const records::Leaderboard& row, Done done) {
  Handle(
      Op::WriteShared, "WriteShared " + table,
      [this, table, owner, row, done] {
        auto it = shared_.find({table, owner});
        // Any signed-in player may write any owner's entry, but only one that already exists.
        bool ok = session_.userId != 0 && it != shared_.end();
        if (ok) {
          // The caller's row supplies the content, while id, owner and token stay those of the
          // entry, so a write cannot move or re-key it.
          records::Leaderboard stored = row;
          stored.id = it->second.id;
          stored.user_id = owner;
          stored.token = it->second.token;
          it->second = stored;
        }
        return std::function<void()>([done, ok] { done(ok); });
      },
      [done] { done(false); });
}

// Checks run from session to ownership to claim state. A plain read needs only the first two and
// changes nothing. A claim also needs a paid order in "processing" that is unclaimed, or claimed
// by this same player and not yet used. So if the first claim's answer is lost, a second one gets
// Done again; once a Player write has set used, it gets Refused.
void FakeRemoteData::ReadShopOrder(
    int32_t orderId, bool claim, std::function<void(ShopAnswer, const records::ShopOrder&)> done) {
  Handle(
      Op::Shop, claim ? "ClaimShopOrder" : "ReadShopOrder",
      [this, orderId, claim, done] {
        auto it = shopOrders_.find(orderId);
        ShopAnswer answer = ShopAnswer::Done;
        if (session_.userId == 0)
          answer = ShopAnswer::Failed;
        else if (it == shopOrders_.end() || it->second.owner != session_.userName)
          answer = ShopAnswer::NotFound;
        else if (claim &&
                 (it->second.order.status != "processing" || it->second.order.date_paid.empty() ||
                  (!it->second.claimedBy.empty() &&
                   (it->second.claimedBy != session_.userName || it->second.used))))
          answer = ShopAnswer::Refused;
        else if (claim)
          it->second.claimedBy = session_.userName;
        records::ShopOrder order =
            answer == ShopAnswer::Done ? it->second.order : records::ShopOrder{};
        return std::function<void()>([done, answer, order] { done(answer, order); });
      },
      [done] { done(ShopAnswer::Failed, records::ShopOrder{}); });
}

// Walks the orders by ascending id and spends the rise on each claim it covers, looking only at
// the first line item. With claimed packs of, say, 100 and 300 gold and a rise of 350, the first
// is used, 250 remain, and the second stays open for a later write.
void FakeRemoteData::UseClaims(int32_t bought) {
  for (auto& [id, entry] : shopOrders_) {
    if (entry.claimedBy != session_.userName || entry.used || entry.order.line_items.empty())
      continue;
    for (const records::GoldPack& p : records::kGoldPacks)
      if (p.productId == entry.order.line_items[0].product_id && p.gold <= bought) {
        entry.used = true;
        bought -= p.gold;
      }
  }
}

// Needs the player's own claim first. Leaving "processing" also means that later claims of the
// order are refused, whereas plain reads still work.
void FakeRemoteData::CompleteShopOrder(int32_t orderId, ShopDone done) {
  Handle(
      Op::Shop, "CompleteShopOrder",
      [this, orderId, done] {
        auto it = shopOrders_.find(orderId);
        ShopAnswer answer = ShopAnswer::Done;
        if (session_.userId == 0)
          answer = ShopAnswer::Failed;
        else if (it == shopOrders_.end() || it->second.owner != session_.userName)
          answer = ShopAnswer::NotFound;
        else if (it->second.claimedBy != session_.userName)
          answer = ShopAnswer::Refused;
        else
          it->second.order.status = "completed";
        return std::function<void()>([done, answer] { done(answer); });
      },
      [done] { done(ShopAnswer::Failed); });
}

void FakeRemoteData::EnsureShopAccount(ShopDone done) {
  Handle(
      Op::Shop, "EnsureShopAccount",
      [this, done] {
        const bool ok = session_.userId != 0;
        // Appended on each successful call, so a repeat shows up as a second entry for the same
        // name.
        if (ok) shopAccounts_.push_back(session_.userName);
        return std::function<void()>(
            [done, ok] { done(ok ? ShopAnswer::Done : ShopAnswer::Failed); });
      },
      [done] { done(ShopAnswer::Failed); });
}

}  // namespace testing_support

// The bank's books --------------------------------------------------------------------------------

namespace testing_support {
namespace {

using records::BookingAnswer;

/// What a win of this ticket pays by the prize table.
int32_t TablePrize(const records::TicketRequest& r) {
  // Both king modes and the diamond mode pay a fixed prize whatever the stake; other modes go by
  // the stake.
  if (r.mode == "king" || r.mode == "kingad") return records::kKingPrize;
  if (r.mode == "diamond") return records::kDiamondPrize;
  return records::PrizeForStake(r.stake);
}

/// The dunk's situation table, as far as it decides the hard flag.
bool HardSituation(int64_t warcheck, int64_t x, int64_t stake) {
  // The column says whether x is below, equal to or above the stake. With x and stake both 100 it
  // is 1, which is hard at warcheck 200 but not at 100. At 300 the answer is always hard, and for
  // values other than these three never.
  const int column = x < stake ? 0 : x == stake ? 1 : 2;
  if (warcheck == 100) return column == 2;
  if (warcheck == 200) return column >= 1;
  return warcheck == 300;
}

}  // namespace

records::Player FakeRemoteData::StoredPlayer() const {
  return Get<records::Player>("player/data/", session_.userId);
}

// The row is filed under its own user_id, not the session's, so pass one that came from
// StoredPlayer or has the id set.
void FakeRemoteData::StorePlayer(const records::Player& row) {
  Put("player/data/", row);
}

// The template can be defined here because its uses all follow in this same file. Refusals are
// kept as well: a repeated key gets the same refusal even if the state has since changed. Answers
// forced by Fail, Refuse or Unreachable never reach this closure, so the key stays free for a real
// attempt.
template <class T>
void FakeRemoteData::Booking(Op op, const std::string& call, const std::string& key,
                             std::function<std::optional<T>()> book, Booked<T> done) {
  Handle(
      op, call,
      [this, op, call, key, book = std::move(book), done] {
        // A result is exempt because its ticket already names the player to pay. This failure is
        // not stored, so the same key can be booked after signing in.
        if (op != Op::Result && session_.userId == 0)
          return std::function<void()>([done] { done(BookingAnswer::Failed, T{}); });
        // With the call name in the key, equal keys of different operations stay apart, and one
        // entry always holds one outcome type. The cast from shared_ptr<void> below depends on
        // that.
        const std::string k = call + " " + key;
        auto it = bookedOutcomes_.find(k);
        if (it == bookedOutcomes_.end()) {
          auto outcome = std::make_shared<std::optional<T>>(book());
          // Refusals are remembered but not counted as bookings.
          if (*outcome) ++bookings_;
          it = bookedOutcomes_.emplace(k, outcome).first;
        }
        auto outcome = std::static_pointer_cast<std::optional<T>>(it->second);
        return std::function<void()>([done, outcome] {
          if (*outcome)
            done(BookingAnswer::Done, **outcome);
          else
            done(BookingAnswer::Refused, T{});
        });
      },
      [done] { done(BookingAnswer::Failed, T{}); }, [done] { done(BookingAnswer::Refused, T{}); });
}

// Charges the player and issues the ticket in one step. The refusals come before any change, so a
// refused request costs nothing.
void FakeRemoteData::RequestTicket(const records::TicketRequest& request,
                                   Booked<records::MatchTicket> done) {
  Booking<records::MatchTicket>(
      Op::Ticket, "RequestTicket", request.key,
      [this, request]() -> std::optional<records::MatchTicket> {
        records::Player p = StoredPlayer();
        const bool staked = request.mode == "staked";
        // A prize of 0 marks a stake that is not in the prize table.
        if (staked && records::PrizeForStake(request.stake) == 0) return std::nullopt;
        const int32_t gold = staked ? request.stake : request.mode == "king" ? 2 : 0;
        const int32_t diamonds = request.mode == "diamond" ? 1 : 0;
        if (p.gold < gold || p.diamond < diamonds) return std::nullopt;
        // The advertisements watched since the last such game open it.
        int32_t& ads = adsUnused_[session_.userId];
        if (request.mode == "kingad" && ads == 0) return std::nullopt;
        // One kingad game uses up the whole count, however many advertisements were watched.
        if (request.mode == "kingad") ads = 0;
        p.gold -= gold;
        p.diamond -= diamonds;
        // The stake is booked as lost right away; only a win in SendResult takes it back, so an
        // abandoned match needs no further step.
        if (staked) p.totalGloos -= request.stake;
        StorePlayer(p);
        records::MatchTicket t;
        t.match = nextMatch_++;
        t.ticket = "ticket-" + std::to_string(t.match);
        t.seed = nextSeed_++;
        // The flags as the service works them out: the hub's rules on the stored row.
        const int64_t warcheck =
            Get<records::Gamesit>(kGamesit, StoredPlayer().gameup).warncondition;
        // In the king game both flags follow from warcheck and the mode alone; the player's totals
        // play no part.
        if (request.game == "king") {
          t.hardsit = warcheck == 200 || request.mode == "kingad";
          t.veteran = warcheck == 300;
        } else if (request.mode != "free") {
          t.veteran = p.totalDget == -1 || (staked && request.stake == 500);
          // p already carries this stake as a loss, and the sum is widened to 64 bits to avoid
          // overflow. For a player with zero totals, a stake of 100 and, say, a prize of 180,
          // having is -100 and x is 80: below the stake, so hard only at warcheck 300.
          const int64_t having = int64_t{p.totalGwin} + p.totalGloos;
          t.hardsit = !t.veteran && HardSituation(warcheck, having + TablePrize(request),
                                                  staked ? request.stake : 0);
        }
        t.version = replay::kGameVersion;
        t.expires = 4102444800;  // far off: a test lets a ticket lapse through tickets()
        t.player = records::MoneyFields::Of(p);
        tickets_[t.match] = {request, t, session_.userId, "", "", {}, false};
        return t;
      },
      std::move(done));
}

void FakeRemoteData::SendResult(int64_t match, const std::string& ticket, const std::string& key,
                                const std::string& log, bool claimedWin,
                                Booked<records::MatchOutcome> done) {
  // Recorded outside the booking, so repeats and failed sends count too. The claim has no
  // influence on the outcome.
  claims_.push_back(claimedWin);
  Booking<records::MatchOutcome>(
      Op::Result, "SendResult", key,
      [this, match, ticket, key, log]() -> std::optional<records::MatchOutcome> {
        auto it = tickets_.find(match);
        // A ticket takes one result. A repeat under the same key never gets here, as Booking
        // answers it, so a filled resultKey means a second key is trying to book the same match.
        if (it == tickets_.end() || it->second.ticket.ticket != ticket || it->second.expired ||
            !it->second.resultKey.empty())
          return std::nullopt;
        IssuedTicket& t = it->second;
        // Like the server, only a log of this very match counts.
        replay::DecodedLog decoded = replay::DecodeLog(log);
        // An unreadable log is refused like one of another seed. The ticket stays open, so a
        // proper log can still be sent under a new key.
        if (!decoded.log || decoded.log->setup.seed != t.ticket.seed) return std::nullopt;
        records::MatchOutcome o;
        if (verdict_) {
          o = verdict_(t.ticket, log);
        } else if (replay::Match* m = replay::CurrentMatch();
                   m && m->setup().seed == t.ticket.seed) {
          o.win = m->outcome() == replay::Outcome::Win;
          o.score = m->score();
        }
        if (!o.win) o.prize = 0;
        // Only a prize left at 0 is filled from the table; an amount set by the test's verdict
        // stands.
        if (o.win && o.prize == 0) o.prize = TablePrize(t.request);
        // The ticket's owner is paid, whoever holds the session now.
        records::Player p = Get<records::Player>("player/data/", t.user);
        const int32_t stake = t.request.mode == "staked" ? t.request.stake : 0;
        // Only staked tickets put a loss into totalGloos, so only they take it back. With a stake
        // of 100 and, say, a prize of 180, the ticket moved gold and totalGloos by -100; the win
        // adds 180 gold, 80 to totalGwin and 100 to totalGloos. Net, gold and the two totals
        // together are both up by 80.
        if (o.win) {
          p.gold += o.prize;
          p.totalGwin += o.prize - stake;
          p.totalGloos += stake;
        }
        Put("player/data/", p);
        o.player = records::MoneyFields::Of(p);
        t.resultKey = key;
        t.log = log;
        t.outcome = o;
        return o;
      },
      std::move(done));
}

// One spin per player and day, with dmodel as the memory of it. Changing the day through
// SetSpinDay allows another.
void FakeRemoteData::Spin(const std::string& key, Booked<records::SpinOutcome> done) {
  Booking<records::SpinOutcome>(
      Op::Spin, "Spin", key,
      [this]() -> std::optional<records::SpinOutcome> {
        records::Player p = StoredPlayer();
        // Looks for the mark written below: sector 5 on a day given as 2024-01-01 is stored as the
        // device model followed by "/5/1/2024-01-01 00:00:00", which contains "/1/2024-01-01".
        if (p.dmodel.find("/1/" + spinDay_) != std::string::npos) return std::nullopt;
        records::SpinOutcome s = spin_;
        // The sector indexes the table without a range check, so SetSpin must be given one that
        // exists there.
        const records::SpinPrize& prize = records::kSpinPrizes[static_cast<std::size_t>(s.sector)];
        if (prize.kind == records::SpinPrize::Kind::Gold) s.gold = prize.amount;
        if (prize.kind == records::SpinPrize::Kind::Diamond) s.diamond = prize.amount;
        p.gold += s.gold;
        p.totalGwin += s.gold;
        p.diamond += s.diamond;
        p.dmodel = platform::System::DeviceModel() + "/" + std::to_string(s.sector) + "/1/" +
                   spinDay_ + " 00:00:00";
        StorePlayer(p);
        s.day = spinDay_;
        s.player = records::MoneyFields::Of(p);
        return s;
      },
      std::move(done));
}

// Moves no money; it counts rewards per player, kind and game, and answers how many are left. The
// first leaves 9, the tenth 0, and the eleventh is refused. The counts carry no date, so changing
// the spin day does not reset them.
void FakeRemoteData::Reward(const std::string& key, const std::string& kind,
                            const std::string& game, Booked<records::RewardOutcome> done) {
  Booking<records::RewardOutcome>(
      Op::Reward, "Reward", key,
      [this, kind, game]() -> std::optional<records::RewardOutcome> {
        static constexpr int32_t kDailyCap = 10;
        int32_t& used = rewardsToday_[{session_.userId, kind + " " + game}];
        if (used >= kDailyCap) return std::nullopt;
        ++used;
        // Feeds the count that a kingad ticket requires and clears.
        if (kind == "ad") ++adsUnused_[session_.userId];
        return records::RewardOutcome{kDailyCap - used, records::MoneyFields::Of(StoredPlayer())};
      },
      std::move(done));
}

void FakeRemoteData::RequestPayout(const std::string& key, const records::PayoutRequest& request,
                                   Booked<records::PayoutOutcome> done) {
  Booking<records::PayoutOutcome>(
      Op::Payout, "RequestPayout", key,
      [this, request]() -> std::optional<records::PayoutOutcome> {
        records::Player p = StoredPlayer();
        records::Withdraw w = Get<records::Withdraw>("withdraw/data/", session_.userId);
        // A wd_condition of 1 marks a payout still open. It is set below and blocks further
        // requests until the withdraw row is written with another value.
        if (request.gold <= 0 || p.gold < request.gold || w.wd_condition == 1) return std::nullopt;
        p.gold -= request.gold;
        p.totalMget += request.gold;
        StorePlayer(p);
        // Without a stored row, Get gives a default record, so the owner has to be set before Put
        // files it.
        w.user_id = session_.userId;
        // Has to precede the assignment to value: after a payout of 300, a request for 500 leaves
        // last at 300 and value at 500.
        w.last = w.value;
        w.total += request.gold;
        w.value = request.gold;
        w.cardno = request.card;
        w.cardname = request.name;
        w.phoneno = request.phone;
        w.wd_condition = 1;
        Put("withdraw/data/", w);
        payouts_.push_back(request);
        // Read back from the table so that the answer includes the row id PutJson assigned.
        return records::PayoutOutcome{Get<records::Withdraw>("withdraw/data/", session_.userId),
                                      records::MoneyFields::Of(p)};
      },
      std::move(done));
}

// Recorded under the same call name as UpdateRowJson on this table, so one mode set by name
// governs both. It has no idempotency key: a repeat simply writes again.
void FakeRemoteData::WritePlayer(const records::Player& row, Booked<records::MoneyFields> done) {
  Handle(
      Op::UpdateRow, "UpdateRow player/data/",
      [this, row, done] {
        const bool ok =
            session_.userId != 0 && (row.user_id == 0 || row.user_id == session_.userId);
        if (!ok) return std::function<void()>([done] { done(BookingAnswer::Refused, {}); });
        records::Player stored = row;
        stored.user_id = session_.userId;
        // Read before storing, since both branches need the old money: with books kept it
        // overwrites the written money fields, without them the rise in totalGbuy is spent on
        // claims.
        const records::Player before = StoredPlayer();
        if (books_)
          records::MoneyFields::Of(before).Into(stored);
        else
          UseClaims(stored.totalGbuy - before.totalGbuy);
        StorePlayer(stored);
        // Taken from the stored row, so with books kept the caller learns the amounts that really
        // hold, not the ones it sent.
        const records::MoneyFields money = records::MoneyFields::Of(StoredPlayer());
        return std::function<void()>([done, money] { done(BookingAnswer::Done, money); });
      },
      [done] { done(BookingAnswer::Failed, {}); }, [done] { done(BookingAnswer::Refused, {}); });
}

}  // namespace testing_support
