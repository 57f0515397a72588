#pragma once
// Accounts: registration with the account's initial rows, login with random session tokens,
// password changes and one-time codes. Tokens and codes are stored only as hashes.

#include <cstdint>
#include <map>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

#include "AccountSettings.h"
#include "OtpDelivery.h"
#include "PasswordHasher.h"
#include "server/storage/Storage.h"

namespace server {

struct Session {
  std::string token;
  int64_t userId;
  std::string username, regdate, logdate;
};

enum class CodeResult { Changed, Refused, Limited };

/// How a password change with the old password ended.
enum class PasswordChange { Changed, NotSignedIn, WrongPassword, Unusable };

class Accounts {
 public:
  Accounts(Storage& storage, PasswordHasher& hasher, OtpDelivery& delivery,
           AccountSettings settings);

  /// Creates the account with its Player, Purchase, Withdraw and Sessionid rows and returns its
  /// user id; throws HttpError 409 when the name is taken, 400 when name or password is unusable.
  int64_t Register(const std::string& username, const std::string& password);
  /// A new session when the password is right, ending the account's other sessions (one live
  /// session per account); logdate is the previous login's time. Throws
  /// HttpError 429 while the client address has too many recent failed logins, and while the
  /// account's delay after too many failures runs for a wrong password, or for any password
  /// from an address that failed on the account: a right password from an address with no
  /// failures always gets through. Counts are kept in the database, so they hold everywhere it
  /// is shared.
  std::optional<Session> Login(const std::string& username, const std::string& password,
                               const std::string& clientAddress);
  /// Removes the sessions unused for the session lifetime, of every account; returns how many.
  /// The server runs it on a schedule, so accounts that never sign in again keep none.
  int64_t RemoveExpiredSessions();
  /// Revokes the token; false when it was not a live token.
  bool Logout(std::string_view token);
  /// The user id of a live token: one used within the session lifetime. Use renews it. With
  /// `withFirstUse` on a shared database, a token this server has seen is let through at once
  /// and checked with the calling thread's next database use; SettleSession must then follow.
  std::optional<int64_t> Authenticate(std::string_view token, bool withFirstUse = false);
  /// Throws HttpError 401 when the token Authenticate let through was not live (checking it now
  /// if no database use did).
  void SettleSession();
  /// Sets a new password when keepToken is the account's own live session and the old password is
  /// right, and revokes the account's other tokens. The session is checked before the password,
  /// so only the signed-in owner learns whether a password was right.
  PasswordChange ChangePassword(const std::string& username, const std::string& oldPassword,
                                const std::string& newPassword, std::string_view keepToken);
  /// Sends a fresh code to the account's phone unless the account is unknown or over its limit;
  /// the caller learns neither.
  void RequestCode(const std::string& username);
  /// Sets a new password with a live code (used up by this) and revokes every token. Wrong
  /// attempts count against the account and address pair (Limited once it had its share, and
  /// while the account's delay after too many wrong codes runs), and against the client
  /// address (Limited while it has too many recent ones); a live code from an address with no
  /// wrong attempts always works. Without a code nothing counts against the account.
  CodeResult ChangePasswordWithCode(const std::string& username, const std::string& code,
                                    const std::string& newPassword,
                                    const std::string& clientAddress);

 private:
  struct Account {
    int64_t id;
    std::string password;
  };
  std::optional<Account> Find(const std::string& username);
  int64_t CountEvents(Db& db, int64_t userId, const char* kind, int64_t now) const;
  /// A kind of failure ("login-account", "login-pair", "login-address", "reset-...") and whom
  /// it counts against.
  using Subject = std::pair<const char*, std::string>;
  /// Recent failures of one secret's guessing against an account, an account and address pair
  /// and an address, and when the account's latest was.
  struct Guessing {
    int64_t account = 0, pair = 0, address = 0, lastAt = 0;
    /// True while the account's delay runs: it starts at `threshold` failures and doubles with
    /// each one after, up to `window` seconds.
    bool Held(int64_t now, int64_t threshold, int64_t window) const;
  };
  static Guessing CountGuessing(Db& db, const Subject& account, const Subject& pair,
                                const Subject& address, int64_t since);
  /// The subject of an account and address pair.
  static std::string Pair(const std::string& username, const std::string& clientAddress);
  /// Failures of one kind for one subject since a time.
  static int64_t CountFailures(Db& db, const char* kind, const std::string& subject, int64_t since);
  /// Records failures for (kind, subject) pairs and drops those older than `expired`.
  static void RecordFailures(Db& db, std::initializer_list<Subject> of, int64_t now,
                             int64_t expired);
  /// Drops the account's cached tokens (after its sessions changed in the database).
  void Forget(int64_t userId);
  /// Caches a live token read from the database when no revocation happened since the cache
  /// stood at `generation`, evicting the oldest entry when the cache is full.
  void Remember(const std::string& key, int64_t userId, int64_t lastUsed, uint64_t generation);
  void DropCached(const std::string& key);  // with cacheMutex_ held

  // Live tokens by hash, so that most requests need no database read to authenticate. Sessions
  // change only through this object, which keeps the cache in step. On a shared database other
  // instances change them too: there the cache is trusted only for what never changes (a
  // token's account) and the session row is still read, with the request's own statement.
  struct CachedToken {
    int64_t userId;
    int64_t lastUsed;  // as the database last had it
    uint64_t order;    // key of the entry in cacheOrder_
  };
  std::shared_mutex cacheMutex_;
  std::unordered_map<std::string, CachedToken> tokenCache_;
  std::map<uint64_t, std::string> cacheOrder_;  // oldest first
  uint64_t nextOrder_ = 0;
  uint64_t cacheGeneration_ = 0;  // raised by every revocation, after its database write

  Storage& storage_;
  PasswordHasher& hasher_;
  OtpDelivery& delivery_;
  const AccountSettings settings_;
};

}  // namespace server
