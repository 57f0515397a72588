#include "support/FakeRemoteData.h"

#include <nlohmann/json.hpp>

#include "engine/MainThread.h"
#include "records/GoldPacks.h"

namespace testing_support {
namespace {

using nlohmann::json;

const char* const kGamesit = "player/gamesit/";
const char* const kZeroStats = "10-0,0,0/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0";

bool Known(const std::string& api) {
  return api == kGamesit || api == "player/data/" || api == "purchase/data/" ||
         api == "withdraw/data/" || api == "sessionid/data/";
}

}  // namespace

FakeRemoteData::FakeRemoteData() {
  records::Leaderboard board;
  board.user_id = 1;
  records::Leaderboard::ForEachField(board, [](const char* name, auto& field) {
    if constexpr (std::is_same_v<std::decay_t<decltype(field)>, std::string>)
      if (name[0] == 's') field = "empty";
  });
  shared_[{"leaderboard", 1}] = board;
  Put(kGamesit, records::Gamesit{1, 114, 0, 0, ""});
}

FakeRemoteData::~FakeRemoteData() = default;

void FakeRemoteData::SetMode(Op op, Mode mode) {
  modes_[op] = mode;
}

void FakeRemoteData::SetMode(const std::string& call, Mode mode) {
  callModes_[call] = mode;
}

void FakeRemoteData::Release(std::size_t index) {
  if (index >= held_.size()) return;
  auto answer = std::move(held_[index]);
  held_.erase(held_.begin() + static_cast<std::ptrdiff_t>(index));
  Deliver(std::move(answer));
}

void FakeRemoteData::ReleaseAll() {
  while (!held_.empty()) Release(0);
}

void FakeRemoteData::Deliver(std::function<void()> answer, bool reached, bool sessionRefused) {
  std::weak_ptr<bool> alive = alive_;
  engine::MainThread::Post([this, alive, answer = std::move(answer), reached, sessionRefused] {
    if (!alive.lock()) return;
    Answered(reached, sessionRefused);
    answer();
  });
}

void FakeRemoteData::Handle(Op op, const std::string& call,
                            std::function<std::function<void()>()> act,
                            std::function<void()> refusal) {
  calls_.push_back(call);
  Mode mode = callModes_.count(call) ? callModes_[call]
              : modes_.count(op)     ? modes_[op]
                                     : Mode::Answer;
  const bool needsSession = op != Op::Login && op != Op::Register &&
                            op != Op::GenerateOneTimeCode && op != Op::ChangePasswordWithCode;
  if (needsSession && revoked_ != 0 && revoked_ == session_.userId) {
    Deliver(std::move(refusal), true, true);
    return;
  }
  if (mode == Mode::Fail || mode == Mode::Empty || mode == Mode::Unreachable) {
    Deliver(std::move(refusal), mode != Mode::Unreachable);
    return;
  }
  std::function<void()> answer = act();
  if (mode == Mode::Lost) {
    Deliver(std::move(refusal), false);
    return;
  }
  if (mode == Mode::Hold)
    held_.push_back(std::move(answer));
  else
    Deliver(std::move(answer));
}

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

std::string FakeRemoteData::RowJson(const std::string& api, int32_t key) const {
  auto t = rows_.find(api);
  if (t == rows_.end()) return "{}";
  auto r = t->second.find(key);
  return r == t->second.end() ? "{}" : r->second;
}

void FakeRemoteData::Remove(const std::string& api, int32_t key) {
  rows_[api].erase(key);
}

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
  if (f.value("user_id", session_.userId) != session_.userId) return out;
  auto r = t->second.find(session_.userId);
  if (r != t->second.end()) out.push_back(r->second);
  return out;
}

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

void FakeRemoteData::Logout() {
  calls_.push_back("Logout");
  session_ = {};
}

void FakeRemoteData::ChangePassword(const std::string& username, const std::string& oldPassword,
                                    const std::string& newPassword, PasswordDone done) {
  Handle(
      Op::ChangePassword, "ChangePassword",
      [this, username, oldPassword, newPassword, done] {
        auto it = accounts_.find(username);
        PasswordAnswer a = it == accounts_.end() || it->second.id != session_.userId
                               ? PasswordAnswer::Failed
                           : it->second.password != oldPassword ? PasswordAnswer::Refused
                                                                : PasswordAnswer::Changed;
        if (a == PasswordAnswer::Changed) it->second.password = newPassword;
        return std::function<void()>([done, a] { done(a); });
      },
      [done] { done(PasswordAnswer::Failed); });
}

void FakeRemoteData::GenerateOneTimeCode(
    const std::string& username, std::function<void(bool success, const std::string& code)> done) {
  Handle(
      Op::GenerateOneTimeCode, "GenerateOneTimeCode",
      [this, username, done] {
        auto it = accounts_.find(username);
        if (it != accounts_.end()) it->second.code = std::to_string(100000 + nextRowId_++ % 900000);
        return std::function<void()>([done] { done(true, ""); });
      },
      [done] { done(false, ""); });
}

void FakeRemoteData::ChangePasswordWithCode(const std::string& username, const std::string& code,
                                            const std::string& newPassword, PasswordDone done) {
  Handle(
      Op::ChangePasswordWithCode, "ChangePasswordWithCode",
      [this, username, code, newPassword, done] {
        auto it = accounts_.find(username);
        bool ok = it != accounts_.end() && !code.empty() && it->second.code == code;
        if (ok) {
          it->second.password = newPassword;
          it->second.code.clear();
        }
        return std::function<void()>(
            [done, ok] { done(ok ? PasswordAnswer::Changed : PasswordAnswer::Refused); });
      },
      [done] { done(PasswordAnswer::Failed); });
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
          r["user_id"] = session_.userId;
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
        bool ok = session_.userId != 0 && it != shared_.end();
        if (ok) {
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
        if (ok) shopAccounts_.push_back(session_.userName);
        return std::function<void()>(
            [done, ok] { done(ok ? ShopAnswer::Done : ShopAnswer::Failed); });
      },
      [done] { done(ShopAnswer::Failed); });
}

}  // namespace testing_support
