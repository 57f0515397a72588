/*
 * Handles registration, password sign-in, session tokens and password resets by one-time code. The
 * database holds tokens and codes only as hashes, and failed attempts as rows counted per account,
 * per account and address together, and per address within a time window. Authenticate answers
 * from an in-memory token cache where it may, else from the sessions table. Sign-in, logout and
 * password changes commit their deletions first and then raise cacheGeneration_ under cacheMutex_,
 * so that a lookup already under way cannot put a revoked token back. Password hashing is done
 * outside write transactions, which run one at a time.
 */
#include "Accounts.h"

#include <sodium.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstdio>

#include "server/base/Clock.h"
#include "server/base/HttpError.h"
#include "server/base/LogLimit.h"
#include "server/base/Secrets.h"
#include "server/storage/DbError.h"

namespace server {
namespace {

constexpr size_t kMaxName = 64;
constexpr size_t kMaxPassword = 1024;
constexpr size_t kMaxCachedTokens = 100000;
const char* const kZeroStats = "10-0,0,0/20-0,0,0/50-0,0,0/100-0,0,0/200-0,0,0/500-0,0,0/00-0,0,0";

using Digest = SecretDigest;

// The length is counted in bytes. The loop reads unsigned char because, where char is signed,
// bytes from 0x80 up would be negative, compare below 0x20 and rule out names in UTF-8.
bool UsableName(const std::string& name) {
  if (name.empty() || name.size() > kMaxName) return false;
  for (unsigned char c : name)
    if (c < 0x20 || c == 0x7f) return false;
  return true;
}

bool UsablePassword(const std::string& password) {
  return !password.empty() && password.size() <= kMaxPassword;
}

// Deletes the rows only. The caller must call Forget once the transaction has committed, or cached
// tokens would go on working.
void RevokeAll(Db& db, int64_t userId) {
  db.Query("DELETE FROM sessions WHERE user_id = ?").Bind(1, userId).Run();
}

// Takes a finished hash, not a password, and leaves sessions alone: callers end those in the same
// transaction.
void SetPassword(Db& db, int64_t userId, const std::string& hash) {
  db.Query("UPDATE users SET password = ? WHERE id = ?").Bind(1, hash).Bind(2, userId).Run();
}

}  // namespace

Accounts::Accounts(Storage& storage, PasswordHasher& hasher, OtpDelivery& delivery,
                   AccountSettings settings)
    : storage_(storage), hasher_(hasher), delivery_(delivery), settings_(settings) {}

// The result is a snapshot from a reader connection; the account may have changed by the time a
// later write runs.
std::optional<Accounts::Account> Accounts::Find(const std::string& username) {
  return storage_.Read([&](Db& db) -> std::optional<Account> {
    Stmt q = db.Query("SELECT id, password FROM users WHERE username = ?");
    q.Bind(1, username);
    if (!q.Step()) return std::nullopt;
    return Account{q.Int(0), q.Text(1)};
  });
}

int64_t Accounts::Register(const std::string& username, const std::string& password) {
  if (!UsableName(username)) throw HttpError(400, "user name must be 1 to 64 printable characters");
  if (!UsablePassword(password)) throw HttpError(400, "password must be 1 to 1024 bytes");
  // Spares the cost of hashing for a name that is plainly taken. It settles nothing, since another
  // registration may still get in before the insert below.
  if (Find(username)) throw HttpError(409, "user name is taken");
  std::string hash = hasher_.Hash(password);
  std::string now = Clock::LocalTime();
  try {
    // The user row and its companion rows go in together: if one insert fails, the rollback
    // removes them all, and no user is left without the others.
    return storage_.Write([&](Db& db) {
      // The unique user name decides a race between two registrations of one name.
      Stmt user = db.Query(
          "INSERT INTO users (username, password, regdate, logdate) VALUES (?, ?, ?, ?) "
          "RETURNING id");
      user.Bind(1, username).Bind(2, hash).Bind(3, now).Bind(4, now).Step();
      int64_t id = user.Int(0);
      // The rows the app's first whole-row updates expect, filled the way registration fills them.
      db.Query(
            "INSERT INTO player (user_id, name, tower, dunk, \"Stack\", \"Game\", \"inGame\", "
            "gameup) "
            "VALUES (?, ?, ?, '0,0,0', ?, '0,0,0', 'NewUser', 1)")
          .Bind(1, id)
          .Bind(2, username)
          .Bind(3, kZeroStats)
          .Bind(4, kZeroStats)
          .Run();
      db.Query("INSERT INTO purchase (user_id, user_name, \"time\") VALUES (?, ?, ?)")
          .Bind(1, id)
          .Bind(2, username)
          .Bind(3, now)
          .Run();
      db.Query("INSERT INTO withdraw (user_id, user_name, \"time\", phoneno) VALUES (?, ?, ?, ?)")
          .Bind(1, id)
          .Bind(2, username)
          .Bind(3, now)
          .Bind(4, username)
          .Run();
      db.Query("INSERT INTO sessionid (user_id) VALUES (?)").Bind(1, id).Run();
      return id;
    });
  } catch (const DbError& e) {
    // This is where the loser of a race ends up, after Find had still seen the name as free. Other
    // database errors go on unchanged.
    if (e.code() == SQLITE_CONSTRAINT) throw HttpError(409, "user name is taken");
    throw;
  }
}

// The bound is exclusive, matching the deletion in RecordFailures. With a window of 600 s at time
// 10000, since is 9400: a failure at 9400 no longer counts, one at 9401 does.
int64_t Accounts::CountFailures(Db& db, const char* kind, const std::string& subject,
                                int64_t since) {
  Stmt q = db.Query("SELECT count(*) FROM auth_failures WHERE kind = ? AND subject = ? AND at > ?");
  q.Bind(1, kind).Bind(2, subject).Bind(3, since).Step();
  return q.Int(0);
}

std::string Accounts::Pair(const std::string& username, const std::string& clientAddress) {
  // A user name holds no control characters, so the newline cannot be forged.
  return username + "\n" + clientAddress;
}

// With a threshold of 5, the fifth failure holds the account for 2 s, the sixth for 4 s and the
// eighth for 2 << 3 = 16 s, counted from the latest failure. Capping the shift at 30 keeps the
// value far from overflow however many failures there are.
bool Accounts::Guessing::Held(int64_t now, int64_t threshold, int64_t window) const {
  if (account < threshold) return false;
  // 2 s after reaching the threshold, doubling with every failure beyond it, up to the window.
  int64_t delay =
      std::min<int64_t>(window, int64_t{2} << std::min<int64_t>(account - threshold, 30));
  return now < lastAt + delay;
}

// The account's count comes with the time of its latest failure, which Held needs. Over no rows
// max() is null, so coalesce turns it into 0. Login and reset pass different kinds, so neither
// counts the other's failures.
Accounts::Guessing Accounts::CountGuessing(Db& db, const Subject& account, const Subject& pair,
                                           const Subject& address, int64_t since) {
  Guessing g;
  Stmt q = db.Query(
      "SELECT count(*), coalesce(max(at), 0) FROM auth_failures "
      "WHERE kind = ? AND subject = ? AND at > ?");
  q.Bind(1, account.first).Bind(2, account.second).Bind(3, since).Step();
  g.account = q.Int(0);
  g.lastAt = q.Int(1);
  g.pair = CountFailures(db, pair.first, pair.second, since);
  g.address = CountFailures(db, address.first, address.second, since);
  return g;
}

// Runs inside the caller's transaction, so the rows of one failed attempt appear together. The
// caller must let that transaction commit: an exception thrown in it would undo the count.
void Accounts::RecordFailures(Db& db, std::initializer_list<Subject> of, int64_t now,
                              int64_t expired) {
  db.Query("DELETE FROM auth_failures WHERE at <= ?").Bind(1, expired).Run();
  for (const auto& [kind, subject] : of)
    db.Query("INSERT INTO auth_failures (kind, subject, at) VALUES (?, ?, ?)")
        .Bind(1, kind)
        .Bind(2, subject)
        .Bind(3, now)
        .Run();
}

std::optional<Session> Accounts::Login(const std::string& username, const std::string& password,
                                       const std::string& clientAddress) {
  // Registration and both ways of changing a password refuse anything longer, so this cannot match
  // and needs no hashing.
  if (password.size() > kMaxPassword) return std::nullopt;
  int64_t now = Clock::Now();
  int64_t since = now - settings_.loginWindowSeconds;
  const std::string pair = Pair(username, clientAddress);
  Guessing g = storage_.Read([&](Db& db) {
    return CountGuessing(db, {"login-account", username}, {"login-pair", pair},
                         {"login-address", clientAddress}, since);
  });
  // Checked before the account is looked up, so an address over its limit is refused whatever name
  // it tries.
  if (g.address >= settings_.loginFailuresPerAddress)
    throw HttpError(429, "too many failed logins, try again later");
  const bool held = g.Held(now, settings_.loginFailuresPerAccount, settings_.loginWindowSeconds);
  // Only an address that has itself failed on this account within the window is turned away
  // unheard. One with no such failure still gets its password checked, so the owner can sign in
  // while someone else is guessing.
  if (held && g.pair > 0) throw HttpError(429, "too many failed logins, try again later");
  std::optional<Account> account = Find(username);
  bool right = false;
  // An unknown name goes through the hasher too and then down the same failure path, so the caller
  // gets the same answer as for a wrong password.
  if (account)
    right = hasher_.Verify(account->password, password);
  else
    hasher_.VerifyNothing(password);
  if (!right) {
    storage_.Write([&](Db& db) {
      RecordFailures(
          db, {{"login-account", username}, {"login-pair", pair}, {"login-address", clientAddress}},
          now, since);
    });
    // Thrown after the write has returned, so the failure stays recorded. It also gives this
    // address a failure of its own, so its next try during the hold stops at the check above.
    if (held) throw HttpError(429, "too many failed logins, try again later");
    return std::nullopt;
  }
  // The plain token leaves only in the returned Session; the table gets its hash, so a lost token
  // cannot be read back.
  Session s{NewSecret(), account->id, username, {}, {}};
  Digest tokenHash = HashSecret(s.token);
  std::string localNow = Clock::LocalTime();
  storage_.Write([&](Db& db) {
    // Read before the update below, so the session reports the previous sign-in time and not this
    // one.
    Stmt q = db.Query("SELECT regdate, logdate FROM users WHERE id = ?");
    q.Bind(1, s.userId).Step();
    s.regdate = q.Text(0);
    s.logdate = q.Text(1);
    db.Query("UPDATE users SET logdate = ? WHERE id = ?").Bind(1, localNow).Bind(2, s.userId).Run();
    // Only this address's failures on this account are cleared. The account and address counts
    // stay, so one successful sign-in does not wipe out what was counted against others.
    db.Query("DELETE FROM auth_failures WHERE kind = 'login-pair' AND subject = ?")
        .Bind(1, pair)
        .Run();
    // One live session per account: a sign-in ends the account's older ones, so a device
    // signed in before is told at its next call (401) that the account went elsewhere.
    db.Query("DELETE FROM sessions WHERE user_id = ?").Bind(1, s.userId).Run();
    db.Query("INSERT INTO sessions (token_hash, user_id, created, last_used) VALUES (?, ?, ?, ?)")
        .BindBlob(1, tokenHash.data(), tokenHash.size())
        .Bind(2, s.userId)
        .Bind(3, localNow)
        .Bind(4, now)
        .Run();
  });
  // The older tokens may sit in this server's cache: they end here too.
  Forget(s.userId);
  return s;
}

int64_t Accounts::RemoveExpiredSessions() {
  const int64_t before = Clock::Now() - settings_.sessionLifetimeSeconds;
  return storage_.Write([&](Db& db) {
    // RETURNING gives one row per deleted session, which the loop counts. Rows with last_used 0
    // are spared because Authenticate starts their lifetime at the next use. The cache needs no
    // clearing: Authenticate trusts an entry for only about a thirtieth of the lifetime after its
    // last renewal.
    Stmt q =
        db.Query("DELETE FROM sessions WHERE last_used <> 0 AND last_used < ? RETURNING user_id");
    q.Bind(1, before);
    int64_t removed = 0;
    while (q.Step()) ++removed;
    return removed;
  });
}

bool Accounts::Logout(std::string_view token) {
  Digest h = HashSecret(token);
  bool revoked = storage_.Write([&](Db& db) {
    return db.Query("DELETE FROM sessions WHERE token_hash = ?")
               .BindBlob(1, h.data(), h.size())
               .Run() > 0;
  });
  // The deletion has committed by now. A lookup that read the row before that either cached it
  // already, and it is dropped here, or reaches Remember later and finds the generation changed.
  std::unique_lock<std::shared_mutex> lock(cacheMutex_);
  ++cacheGeneration_;
  DropCached(std::string(reinterpret_cast<const char*>(h.data()), h.size()));
  return revoked;
}

// With withFirstUse on a shared database, the id may be returned before the session row has been
// checked. The caller must then expect the 401 to be thrown later, when the check runs.
std::optional<int64_t> Accounts::Authenticate(std::string_view token, bool withFirstUse) {
  if (token.empty()) return std::nullopt;
  Digest h = HashSecret(token);
  std::string key(reinterpret_cast<const char*>(h.data()), h.size());
  const int64_t now = Clock::Now();
  // The renewal interval below is a thirtieth of this: 3600 s gives 120 s. Under 30 s the division
  // yields 0, which is raised to 1.
  const int64_t lifetime = settings_.sessionLifetimeSeconds;
  // Use renews a session at most this often, so that reads stay reads.
  const int64_t renewEvery = std::max<int64_t>(1, lifetime / 30);
  // With other instances on the same database a logout or password change there would not
  // reach this cache: there a cached token still has its session row read, with the request's
  // first statement when the caller allows, else on its own.
  const bool shared = storage_.shared();
  // When false, the cache is neither read nor filled, and the row is read on each call.
  const bool cached = !shared || withFirstUse;
  // Taken before the database read: a revocation after this point makes the row read below
  // unfit for the cache, however the two interleave.
  uint64_t generation = 0;
  std::optional<int64_t> known;
  if (cached) {
    std::shared_lock<std::shared_mutex> lock(cacheMutex_);
    generation = cacheGeneration_;
    // An entry older than renewEvery is passed over, which sends the request to the database and
    // so renews last_used there.
    auto it = tokenCache_.find(key);
    if (it != tokenCache_.end() && now - it->second.lastUsed < renewEvery)
      known = it->second.userId;
  }
  if (known && !shared) return known;
  // The callbacks hold copies of the hash, key and user id because they may run after this
  // function has returned; only the Accounts object itself must still exist.
  if (known) {
    // Not renewed for less than renewEvery, so a session row that is still there has not lapsed.
    storage_.CheckWithNextUse({"SELECT user_id FROM sessions WHERE token_hash = ?",
                               [h](Stmt& q) { q.BindBlob(1, h.data(), h.size()); },
                               [this, key, userId = *known](Stmt& q) {
                                 if (q.Step() && q.Int(0) == userId) return;
                                 {
                                   // Dropped before the throw, so the next request with this token
                                   // goes to the sessions table instead of the stale entry.
                                   std::unique_lock<std::shared_mutex> lock(cacheMutex_);
                                   DropCached(key);
                                 }
                                 throw HttpError(401, "missing, unknown or revoked token");
                               }});
    return known;
  }
  struct Found {
    int64_t userId, lastUsed;
  };
  std::optional<Found> found = storage_.Read([&](Db& db) -> std::optional<Found> {
    Stmt q = db.Query("SELECT user_id, last_used FROM sessions WHERE token_hash = ?");
    q.BindBlob(1, h.data(), h.size());
    if (!q.Step()) return std::nullopt;
    return Found{q.Int(0), q.Int(1)};
  });
  // A session from before lifetimes were kept (last_used 0) starts its lifetime now.
  bool lapsed = found && found->lastUsed != 0 && now - found->lastUsed > lifetime;
  // An expired session ends at its first use even if the sweep has not come round yet.
  if (lapsed)
    storage_.Write([&](Db& db) {
      db.Query("DELETE FROM sessions WHERE token_hash = ?").BindBlob(1, h.data(), h.size()).Run();
    });
  if (!found || lapsed) {
    std::unique_lock<std::shared_mutex> lock(cacheMutex_);
    DropCached(key);
    return std::nullopt;
  }
  // A last_used of 0 always lands here and becomes now. If the session is revoked in the meantime,
  // the UPDATE matches no row and does not bring it back.
  if (now - found->lastUsed >= renewEvery) {
    storage_.Write([&](Db& db) {
      db.Query("UPDATE sessions SET last_used = ? WHERE token_hash = ?")
          .Bind(1, now)
          .BindBlob(2, h.data(), h.size())
          .Run();
    });
    found->lastUsed = now;
  }
  if (cached) Remember(key, found->userId, found->lastUsed, generation);
  return found->userId;
}

void Accounts::SettleSession() {
  storage_.SettleCheck();
}

void Accounts::Remember(const std::string& key, int64_t userId, int64_t lastUsed,
                        uint64_t generation) {
  std::unique_lock<std::shared_mutex> lock(cacheMutex_);
  // A revocation of any account's session changes the generation, so a good token may go uncached
  // too; that costs only another database read.
  if (generation != cacheGeneration_) return;
  // emplace would keep an existing entry, and the old order number would stay behind in
  // cacheOrder_.
  DropCached(key);
  // Makes room by dropping the token cached longest ago. Cache hits do not change the order, so
  // this is not necessarily the one least recently used.
  if (tokenCache_.size() >= kMaxCachedTokens) DropCached(cacheOrder_.begin()->second);
  uint64_t order = nextOrder_++;
  tokenCache_.emplace(key, CachedToken{userId, lastUsed, order});
  cacheOrder_.emplace(order, key);
}

// The caller must hold cacheMutex_ exclusively. Both containers change together, one entry in each
// per token.
void Accounts::DropCached(const std::string& key) {
  auto it = tokenCache_.find(key);
  if (it == tokenCache_.end()) return;
  // When Remember evicts, key refers to the string inside this very cacheOrder_ entry and dangles
  // after the erase. The token is therefore removed by iterator, not by key.
  cacheOrder_.erase(it->second.order);
  tokenCache_.erase(it);
}

// Takes cacheMutex_ itself, so it must not be called with the lock held, and only after the
// transaction that ended the sessions has committed. It walks the whole cache because entries are
// keyed by token hash, not by user.
void Accounts::Forget(int64_t userId) {
  std::unique_lock<std::shared_mutex> lock(cacheMutex_);
  ++cacheGeneration_;
  for (auto it = tokenCache_.begin(); it != tokenCache_.end();) {
    if (it->second.userId == userId) {
      cacheOrder_.erase(it->second.order);
      it = tokenCache_.erase(it);
    } else {
      ++it;
    }
  }
}

PasswordChange Accounts::ChangePassword(const std::string& username, const std::string& oldPassword,
                                        const std::string& newPassword,
                                        std::string_view keepToken) {
  // The token must belong to a live session of this same account. An empty result from
  // Authenticate never equals the account's id, so a lapsed token ends here too.
  std::optional<Account> account = Find(username);
  if (!account || Authenticate(keepToken) != std::optional<int64_t>(account->id))
    return PasswordChange::NotSignedIn;
  if (oldPassword.size() > kMaxPassword || !hasher_.Verify(account->password, oldPassword))
    return PasswordChange::WrongPassword;
  if (!UsablePassword(newPassword)) return PasswordChange::Unusable;
  std::string hash = hasher_.Hash(newPassword);
  Digest keep = HashSecret(keepToken);
  // The new password and the end of the other sessions commit as one step; the session making the
  // change stays.
  storage_.Write([&](Db& db) {
    SetPassword(db, account->id, hash);
    db.Query("DELETE FROM sessions WHERE user_id = ? AND token_hash <> ?")
        .Bind(1, account->id)
        .BindBlob(2, keep.data(), keep.size())
        .Run();
  });
  // Also drops the kept token from the cache, which only means its row is read again at the next
  // use.
  Forget(account->id);
  return PasswordChange::Changed;
}

int64_t Accounts::CountEvents(Db& db, int64_t userId, const char* kind, int64_t now) const {
  Stmt q = db.Query("SELECT count(*) FROM otp_events WHERE user_id = ? AND kind = ? AND at > ?");
  q.Bind(1, userId).Bind(2, kind).Bind(3, now - settings_.otpWindowSeconds).Step();
  return q.Int(0);
}

void Accounts::RequestCode(const std::string& username) {
  std::optional<Account> account = Find(username);
  // Returns silently, so the caller cannot tell an unknown name from a known one.
  if (!account) return;
  char code[8];
  // Draws evenly from 0 to 999999 and pads with zeros: 42 becomes "000042". Six digits and the
  // terminator fit the buffer.
  std::snprintf(code, sizeof code, "%06u", randombytes_uniform(1000000));
  Digest h = HashSecret(code);
  int64_t now = Clock::Now();
  // Serializable: the count and the insert must see the same events, or requests arriving at
  // once (through different instances) could each pass the limit.
  bool issued = storage_.Write(Isolation::Serializable, [&](Db& db) {
    db.Query("DELETE FROM otp_events WHERE user_id = ? AND at <= ?")
        .Bind(1, account->id)
        .Bind(2, now - settings_.otpWindowSeconds)
        .Run();
    // With a limit of 3, the third request sees 2 earlier ones and passes; the fourth sees 3 and
    // is refused. A refusal leaves the earlier code as it was.
    if (CountEvents(db, account->id, "request", now) >= settings_.otpRequestsPerWindow)
      return false;
    db.Query("INSERT INTO otp_events (user_id, kind, at) VALUES (?, 'request', ?)")
        .Bind(1, account->id)
        .Bind(2, now)
        .Run();
    // A new code replaces the one before it.
    db.Query(
          "INSERT INTO otp_codes (user_id, code_hash, expires_at) VALUES (?, ?, ?) "
          "ON CONFLICT(user_id) DO UPDATE SET code_hash = excluded.code_hash, "
          "expires_at = excluded.expires_at")
        .Bind(1, account->id)
        .BindBlob(2, h.data(), h.size())
        .Bind(3, now + settings_.otpTtlSeconds)
        .Run();
    return true;
  });
  // Sent only once the write has committed, so a code that arrives is already on record.
  if (issued)
    delivery_.Send(username, code);
  else
    LogLimit::Shared().Write("otp-limit " + std::to_string(account->id),
                             "one-time code for user " + std::to_string(account->id) +
                                 " not sent: request limit reached");
  // Unlike a plain memset, this is not optimised away for a buffer that is no longer read.
  sodium_memzero(code, sizeof code);
}

CodeResult Accounts::ChangePasswordWithCode(const std::string& username, const std::string& code,
                                            const std::string& newPassword,
                                            const std::string& clientAddress) {
  int64_t now = Clock::Now();
  int64_t since = now - settings_.otpWindowSeconds;
  bool limited = storage_.Read([&](Db& db) {
    return CountFailures(db, "reset-address", clientAddress, since) >=
           settings_.otpFailuresPerAddress;
  });
  if (limited) return CodeResult::Limited;
  // Counts against the address alone, for attempts with no account or live code to count against.
  auto refuse = [&](Db& db) {
    RecordFailures(db, {{"reset-address", clientAddress}}, now, since);
    return CodeResult::Refused;
  };
  std::optional<Account> account = Find(username);
  // An unusable password and an unknown name get the same answer as a wrong code, and both count
  // against the address.
  if (!UsablePassword(newPassword) || !account) {
    storage_.Write(refuse);
    return CodeResult::Refused;
  }
  Digest h = HashSecret(code);
  const std::string pair = Pair(username, clientAddress);
  // Serializable: the failure counts, the code's check and its use form one decision, so a code
  // works once and the limits hold in total however the attempts are spread.
  CodeResult result = storage_.Write(Isolation::Serializable, [&](Db& db) {
    // The expiry second itself is too late: a code issued at 1000 with 300 s to live works up to
    // 1299.
    Stmt q = db.Query("SELECT code_hash, expires_at FROM otp_codes WHERE user_id = ?");
    q.Bind(1, account->id);
    // Only an issued, live code can be worn down by wrong attempts.
    if (!q.Step() || q.Int(1) <= now) return refuse(db);
    std::string stored = q.Text(0);
    // Wrong codes count per account and address: a stranger's guesses slow the account down but
    // never use up the owner's code; an address that guessed is held back while the account's
    // delay runs and refused once it had its share.
    Guessing g = CountGuessing(db, {"reset-account", username}, {"reset-pair", pair},
                               {"reset-address", clientAddress}, since);
    const bool held = g.Held(now, settings_.otpAttemptsPerWindow, settings_.otpWindowSeconds);
    if (g.pair >= settings_.otpAttemptsPerWindow || (held && g.pair > 0))
      return CodeResult::Limited;
    // The size test must come first, because sodium_memcmp reads h.size() bytes from both sides.
    // Its running time does not depend on where they differ.
    bool match = stored.size() == h.size() && sodium_memcmp(stored.data(), h.data(), h.size()) == 0;
    if (!match) {
      RecordFailures(
          db, {{"reset-account", username}, {"reset-pair", pair}, {"reset-address", clientAddress}},
          now, since);
      // Refusals are returned rather than thrown: an exception would roll back the transaction and
      // the failures just recorded with it.
      return held ? CodeResult::Limited : CodeResult::Refused;
    }
    db.Query("DELETE FROM otp_codes WHERE user_id = ?").Bind(1, account->id).Run();
    return CodeResult::Changed;
  });
  if (result != CodeResult::Changed) return result;
  // The code is used up above; hashing outside the write lock keeps other writers moving.
  std::string hash = hasher_.Hash(newPassword);
  // Unlike ChangePassword this spares no session, since the caller proved itself by code and not
  // by token.
  storage_.Write([&](Db& db) {
    SetPassword(db, account->id, hash);
    RevokeAll(db, account->id);
  });
  Forget(account->id);
  return CodeResult::Changed;
}

}  // namespace server
