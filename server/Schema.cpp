#include "Schema.h"

#include <stdexcept>
#include <string>
#include <vector>

#include "Transaction.h"

namespace server {
namespace {

// Append only: a released migration never changes, later ones build on it.
const std::vector<std::string>& Migrations() {
  static const std::vector<std::string> steps = {
      R"sql(
CREATE TABLE users (
  id INTEGER PRIMARY KEY,
  username TEXT NOT NULL UNIQUE,
  password TEXT NOT NULL,
  regdate TEXT NOT NULL,
  logdate TEXT NOT NULL
);
CREATE TABLE sessions (
  token_hash BLOB PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  created TEXT NOT NULL
) WITHOUT ROWID;
CREATE INDEX sessions_by_user ON sessions(user_id);
CREATE TABLE player (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL UNIQUE REFERENCES users(id) ON DELETE CASCADE,
  name TEXT NOT NULL DEFAULT '',
  gold INTEGER NOT NULL DEFAULT 0,
  diamond INTEGER NOT NULL DEFAULT 0,
  totalDget INTEGER NOT NULL DEFAULT 0,
  tower TEXT NOT NULL DEFAULT '',
  dunk TEXT NOT NULL DEFAULT '',
  "Stack" TEXT NOT NULL DEFAULT '',
  "Game" TEXT NOT NULL DEFAULT '',
  "inGame" TEXT NOT NULL DEFAULT '',
  totalGbuy INTEGER NOT NULL DEFAULT 0,
  totalGwin INTEGER NOT NULL DEFAULT 0,
  totalGloos INTEGER NOT NULL DEFAULT 0,
  totalMget INTEGER NOT NULL DEFAULT 0,
  gameup INTEGER NOT NULL DEFAULT 0,
  dmodel TEXT NOT NULL DEFAULT ''
);
CREATE TABLE gamesit (
  id INTEGER PRIMARY KEY,
  upcondition INTEGER NOT NULL DEFAULT 0,
  warncondition INTEGER NOT NULL DEFAULT 0,
  gamefactor INTEGER NOT NULL DEFAULT 0,
  gametxt TEXT NOT NULL DEFAULT ''
);
CREATE TABLE purchase (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL UNIQUE REFERENCES users(id) ON DELETE CASCADE,
  user_name TEXT NOT NULL DEFAULT '',
  pack1 INTEGER NOT NULL DEFAULT 0,
  pack2 INTEGER NOT NULL DEFAULT 0,
  pack3 INTEGER NOT NULL DEFAULT 0,
  pack4 INTEGER NOT NULL DEFAULT 0,
  pack5 INTEGER NOT NULL DEFAULT 0,
  pack6 INTEGER NOT NULL DEFAULT 0,
  "time" TEXT NOT NULL DEFAULT '',
  lastpack TEXT NOT NULL DEFAULT '',
  referrer TEXT NOT NULL DEFAULT '',
  rcondition INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE withdraw (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL UNIQUE REFERENCES users(id) ON DELETE CASCADE,
  user_name TEXT NOT NULL DEFAULT '',
  "time" TEXT NOT NULL DEFAULT '',
  cardno TEXT NOT NULL DEFAULT '',
  cardname TEXT NOT NULL DEFAULT '',
  phoneno TEXT NOT NULL DEFAULT '',
  "value" INTEGER NOT NULL DEFAULT 0,
  wd_condition INTEGER NOT NULL DEFAULT 0,
  "last" INTEGER NOT NULL DEFAULT 0,
  total INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE sessionid (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL UNIQUE REFERENCES users(id) ON DELETE CASCADE,
  sid INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE shared (
  id INTEGER PRIMARY KEY,
  tablename TEXT NOT NULL,
  user_id INTEGER NOT NULL,
  s1 TEXT NOT NULL DEFAULT '', s2 TEXT NOT NULL DEFAULT '', s3 TEXT NOT NULL DEFAULT '',
  s4 TEXT NOT NULL DEFAULT '', s5 TEXT NOT NULL DEFAULT '', s6 TEXT NOT NULL DEFAULT '',
  s7 TEXT NOT NULL DEFAULT '', s8 TEXT NOT NULL DEFAULT '', s9 TEXT NOT NULL DEFAULT '',
  s10 TEXT NOT NULL DEFAULT '',
  token TEXT NOT NULL DEFAULT '',
  UNIQUE (tablename, user_id)
);
CREATE TABLE otp_codes (
  user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
  code_hash BLOB NOT NULL,
  expires_at INTEGER NOT NULL
);
CREATE TABLE otp_events (
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  kind TEXT NOT NULL,
  at INTEGER NOT NULL
);
CREATE INDEX otp_events_by_user ON otp_events(user_id, kind, at);
INSERT INTO gamesit (id, upcondition, warncondition) VALUES (1, 114, 0);
INSERT INTO shared (tablename, user_id, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10)
  VALUES ('leaderboard', 1, 'empty', 'empty', 'empty', 'empty', 'empty', 'empty', 'empty', 'empty', 'empty', 'empty');
)sql",
      // The operator's ban, kept apart from the player's row: players write their whole row, so
      // the diamond value -1 alone could be written away by the player.
      R"sql(
ALTER TABLE users ADD COLUMN banned INTEGER NOT NULL DEFAULT 0;
UPDATE users SET banned = 1 WHERE id IN (SELECT user_id FROM player WHERE diamond = -1);
)sql",
      // Shop orders claimed for crediting: the key makes a second claim of an order fail.
      R"sql(
CREATE TABLE shop_claims (
  order_id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  claimed_at INTEGER NOT NULL,
  completed_at INTEGER
);
)sql",
      // The books: every accepted change of a balance or total, shop claims and payout requests;
      // a claim's gold, and whether a Player write has credited it; the gold a payout request may
      // ask for after the Player write that took it off.
      R"sql(
ALTER TABLE shop_claims ADD COLUMN gold INTEGER NOT NULL DEFAULT 0;
ALTER TABLE shop_claims ADD COLUMN used INTEGER NOT NULL DEFAULT 0;
CREATE TABLE ledger (
  id INTEGER PRIMARY KEY,
  user_id INTEGER NOT NULL REFERENCES users(id) ON DELETE CASCADE,
  at INTEGER NOT NULL,
  field TEXT NOT NULL,
  old_value INTEGER NOT NULL,
  new_value INTEGER NOT NULL,
  audit TEXT NOT NULL
);
CREATE INDEX ledger_by_user ON ledger(user_id, id);
CREATE TABLE payout_allowance (
  user_id INTEGER PRIMARY KEY REFERENCES users(id) ON DELETE CASCADE,
  gold INTEGER NOT NULL
);
)sql",
      // Session lifetimes (last_used 0: not yet seen by a server that keeps them), wrong attempts
      // per issued one-time code, and failed logins and resets per account and client address,
      // kept here so that every instance on the database sees the same counts.
      R"sql(
ALTER TABLE sessions ADD COLUMN last_used BIGINT NOT NULL DEFAULT 0;
ALTER TABLE otp_codes ADD COLUMN attempts INTEGER NOT NULL DEFAULT 0;
CREATE TABLE auth_failures (
  kind TEXT NOT NULL,
  subject TEXT NOT NULL,
  at BIGINT NOT NULL
);
CREATE INDEX auth_failures_by_subject ON auth_failures(kind, subject, at);
CREATE INDEX auth_failures_by_time ON auth_failures(at);
)sql",
  };
  return steps;
}

int UserVersion(Db& db) {
  Stmt q = db.Query("PRAGMA user_version");
  q.Step();
  return static_cast<int>(q.Int(0));
}

}  // namespace

int Schema::Latest() {
  return static_cast<int>(Migrations().size());
}

void Schema::Migrate(Db& db) {
  int version = UserVersion(db);
  if (version > Latest())
    throw std::runtime_error("database schema version " + std::to_string(version) +
                             " is newer than this server (" + std::to_string(Latest()) + ")");
  for (; version < Latest(); ++version) {
    Transaction t(db);
    db.Exec(Migrations()[static_cast<size_t>(version)]);
    db.Exec("PRAGMA user_version=" + std::to_string(version + 1));
    t.Commit();
  }
}

}  // namespace server
