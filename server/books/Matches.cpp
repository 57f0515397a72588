/*
 * Opens matches for a price and settles them by what a replay of their log says. Ticket fixes the
 * setup, takes the price and hands out a secret of which only the hash is stored. Result finds the
 * match by that hash, has the log replayed and books the prize. A match can be settled while its
 * outcome is open, and the update in Result tests this again, so that of two calls at once only
 * one books. SettleExpired turns overdue open matches into losses, before a new ticket and when a
 * result comes late.
 */
#include "Matches.h"

#include <sodium.h>

#include <optional>

#include "Ledger.h"
#include "records/MatchPrizes.h"
#include "server/base/Clock.h"
#include "server/base/HttpError.h"
#include "server/base/Metrics.h"
#include "server/base/Secrets.h"

namespace server {
namespace {

using nlohmann::json;
using replay::Game;
using replay::Mode;

struct Named {
  const char* name;
  int value;
};
// These names are both what requests carry and what the game and mode columns store. Renaming one
// would cut off the rows stored under it, as ReadMatch turns an unknown name into the value 0.
constexpr Named kGames[] = {{"dunk", int(Game::Dunk)},
                            {"king", int(Game::King)},
                            {"tower", int(Game::Tower)},
                            {"stack", int(Game::Stack)}};
constexpr Named kModes[] = {{"staked", int(Mode::Staked)},
                            {"diamond", int(Mode::Diamond)},
                            {"king", int(Mode::King)},
                            {"kingad", int(Mode::KingAd)},
                            {"free", int(Mode::Free)}};

// An unknown name gives nullopt, so that Ticket can refuse it while ReadMatch falls back to a
// default.
template <size_t N>
std::optional<int> ValueOf(const Named (&names)[N], const std::string& name) {
  for (const Named& n : names)
    if (name == n.name) return n.value;
  return std::nullopt;
}

template <size_t N>
const char* NameOf(const Named (&names)[N], int value) {
  for (const Named& n : names)
    if (value == n.value) return n.name;
  return "";
}

std::string TextOf(const json& request, const char* key) {
  auto it = request.find(key);
  if (it == request.end() || !it->is_string())
    throw HttpError(400, std::string(key) + " must be a text");
  return it->get<std::string>();
}

/// The hub's difficulty situation: by the Gamesit row's warncondition (100, 200, 300) and by
/// the player's net result from games plus the prize against the stake, whether the match is
/// hard. Other warncondition values set nothing.
bool HardSituation(int64_t warcheck, int64_t x, int64_t stake) {
  // The column is 0 when x is below the stake, 1 when equal and 2 when above. With x and stake
  // both 100 it is 1: a warcheck of 200 makes the match hard, 100 does not, and 300 does whatever
  // the column.
  const int column = x < stake ? 0 : x == stake ? 1 : 2;
  if (warcheck == 100) return column == 2;
  if (warcheck == 200) return column >= 1;
  return warcheck == 300;
}

// The player's gameup picks the gamesit row. Without a player or a matching row the result is 0,
// which HardSituation treats as not hard.
int64_t Warcheck(Db& db, int64_t userId) {
  Stmt q = db.Query(
      "SELECT g.warncondition FROM player p JOIN gamesit g ON g.id = p.gameup WHERE p.user_id = ?");
  q.Bind(1, userId);
  return q.Step() ? q.Int(0) : 0;
}

// The prize follows from mode and stake alone. Ticket needs it to weigh the difficulty, and Result
// works it out again from the stored setup to pay it; a free match gives 0.
int32_t PrizeOf(Mode mode, int32_t stake) {
  switch (mode) {
    case Mode::Staked:
      return records::PrizeForStake(stake);
    case Mode::Diamond:
      return records::kDiamondPrize;
    case Mode::King:
    case Mode::KingAd:
      return records::kKingPrize;
    case Mode::Free:
      break;
  }
  return 0;
}

/// A stored match: its setup and what its result was.
struct StoredMatch {
  int64_t id = 0, userId = 0, issuedAt = 0, expiresAt = 0;
  replay::MatchSetup setup;
  std::string outcome, resultKey, logHash, reason;
  int64_t score = 0, prize = 0;
};

// ReadMatch reads these by position, so a column added or moved here must change there too. A
// query using the list has to name the matches table m.
constexpr const char* kMatchColumns =
    "m.id, m.user_id, m.game, m.mode, m.stake, m.seed, m.hardsit, m.veteran, m.version, "
    "m.issued_at, m.expires_at, m.outcome, m.result_key, m.log_hash, m.reason, m.score, m.prize";

StoredMatch ReadMatch(const Stmt& q) {
  StoredMatch m;
  m.id = q.Int(0);
  m.userId = q.Int(1);
  m.setup.game = static_cast<Game>(ValueOf(kGames, q.Text(2)).value_or(0));
  m.setup.mode = static_cast<Mode>(ValueOf(kModes, q.Text(3)).value_or(0));
  m.setup.stake = static_cast<int32_t>(q.Int(4));
  // The seed is kept as decimal text, since a value above 2^63 - 1 would not fit a signed 64-bit
  // column.
  m.setup.seed = std::stoull(q.Text(5));
  m.setup.hardsit = q.Int(6) != 0;
  m.setup.veteran = q.Int(7) != 0;
  m.setup.version = static_cast<uint32_t>(q.Int(8));
  m.issuedAt = q.Int(9);
  m.expiresAt = q.Int(10);
  m.outcome = q.Text(11);
  m.resultKey = q.Text(12);
  m.logHash = q.Text(13);
  m.reason = q.Text(14);
  m.score = q.Int(15);
  m.prize = q.Int(16);
  return m;
}

/// The match a ticket secret opens.
std::optional<StoredMatch> MatchOfTicket(Db& db, const SecretDigest& ticket) {
  // Several secrets can lead to one match, because each repeat of a ticket request adds another
  // row.
  Stmt q = db.Query(std::string("SELECT ") + kMatchColumns +
                    " FROM ticket_secrets t JOIN matches m ON m.id = t.match_id "
                    "WHERE t.secret_hash = ?");
  q.BindBlob(1, ticket.data(), ticket.size());
  if (!q.Step()) return std::nullopt;
  return ReadMatch(q);
}

std::optional<StoredMatch> MatchById(Db& db, int64_t id) {
  Stmt q = db.Query(std::string("SELECT ") + kMatchColumns + " FROM matches m WHERE m.id = ?");
  q.Bind(1, id);
  if (!q.Step()) return std::nullopt;
  return ReadMatch(q);
}

/// The answer to a result of a match that has one: the same answer for the same result (its key
/// or its log), a refusal for any other.
json Settled(Db& db, const StoredMatch& m, const std::string& key, const std::string& logHash) {
  // An expired match took no result, so there is no key or log to compare with.
  if (m.outcome == "expired") throw HttpError(409, "refused: the ticket has expired");
  // Either one is enough: a client that lost the answer may send the same key again, or the same
  // log under a new key.
  if (m.resultKey != key && m.logHash != logHash)
    throw HttpError(409, "refused: the ticket is used");
  if (m.outcome == "refused") throw HttpError(409, "refused: " + m.reason);
  return {{"outcome", m.outcome},
          {"score", m.score},
          {"prize", m.prize},
          {"player", Ledger::MoneyJson(Ledger::MoneyOf(db, m.userId))}};
}

// The entry's new value is the prize, 0 for anything but a win. No balance changes here; a win is
// paid by a separate call of Book.
void BookResult(Db& db, const StoredMatch& m, const std::string& what) {
  Ledger::Note(db, m.userId, "match_result", 0, m.prize, "result", m.id, what);
}

// sodium_bin2hex also writes a closing zero, so the buffer is one byte longer and pop_back drops
// it: 32 bytes give 64 digits.
std::string Hex(const unsigned char* data, size_t size) {
  std::string hex(size * 2 + 1, '\0');
  sodium_bin2hex(hex.data(), hex.size(), data, size);
  hex.pop_back();
  return hex;
}

}  // namespace

// Checks the request first, then does the rest in one serializable transaction: repeat, expiry,
// price, flags, match row, booking. The row is inserted before the price is booked because the
// ledger entry refers to its id; when Book refuses, for lack of gold for instance, the row is
// rolled back too.
json Matches::Ticket(int64_t userId, const json& request) {
  const std::string key = Ledger::KeyOf(request);
  const std::optional<int> game = ValueOf(kGames, TextOf(request, "game"));
  const std::optional<int> mode = ValueOf(kModes, TextOf(request, "mode"));
  if (!game) throw HttpError(400, "game must be dunk, king, tower or stack");
  if (!mode) throw HttpError(400, "mode must be staked, diamond, king, kingad or free");
  replay::MatchSetup setup;
  setup.game = static_cast<Game>(*game);
  setup.mode = static_cast<Mode>(*mode);
  const bool kingMode = setup.mode == Mode::King || setup.mode == Mode::KingAd;
  // Game and mode must agree both ways: king with staked is refused, and so is tower with kingad.
  if ((setup.game == Game::King) != kingMode)
    throw HttpError(400, "the king dunk is played in the king or kingad mode, and only it");
  if (setup.mode == Mode::Staked) {
    auto stake = request.find("stake");
    // The comparison with the full value catches a number that only looks valid once cut to 32
    // bits: 4294967396 would become 100.
    if (stake == request.end() || !stake->is_number_integer() ||
        records::PrizeForStake(static_cast<int32_t>(stake->get<int64_t>())) == 0 ||
        stake->get<int64_t>() != static_cast<int32_t>(stake->get<int64_t>()))
      throw HttpError(400, "stake must be a stake of the ladder");
    setup.stake = static_cast<int32_t>(stake->get<int64_t>());
  }
  // The build that will play it: the native one (the default) or the browser's.
  if (auto version = request.find("version"); version != request.end()) {
    // Two values pass, the game version alone or with the web build's bit set. Without the field
    // the setup keeps its default version.
    if (!version->is_number_unsigned() ||
        (version->get<uint64_t>() != replay::kGameVersion &&
         version->get<uint64_t>() != (replay::kGameVersion | replay::kWebBuild)))
      throw HttpError(409, "refused: this server plays another version of the game");
    setup.version = static_cast<uint32_t>(version->get<uint64_t>());
  }
  if (!verifier_.Replays(setup.version))
    throw HttpError(409, "refused: this server cannot replay this build's matches");
  const int64_t now = Clock::Now();
  return storage_.Write(Isolation::Serializable, [&](Db& db) {
    // Made before the check for a repeat, because both paths hand out a secret; keep ties its hash
    // to whichever match is answered.
    const std::string secret = NewSecret();
    const SecretDigest hash = HashSecret(secret);
    auto keep = [&](int64_t matchId) {
      db.Query("INSERT INTO ticket_secrets (secret_hash, match_id) VALUES (?, ?)")
          .BindBlob(1, hash.data(), hash.size())
          .Bind(2, matchId)
          .Run();
    };
    // A repeat: its first answer had a secret that was never stored, so it gets another one.
    if (std::optional<json> first = Ledger::Answered(db, userId, key, "match")) {
      // Earlier hashes stay in the table, so a ticket from the first answer goes on opening the
      // match.
      keep((*first)["match"].get<int64_t>());
      (*first)["ticket"] = secret;
      (*first)["player"] = Ledger::MoneyJson(Ledger::MoneyOf(db, userId));
      return *first;
    }
    // Runs in this same transaction, so a refusal further down undoes it as well and the overdue
    // matches stay open for a later call.
    SettleExpired(db, userId);
    Money price;
    if (setup.mode == Mode::Staked) {
      // The stake counts as lost from the start: 100 books gold -100 and totalGloos -100. A win in
      // Result puts the 100 back into totalGloos.
      price.gold = -setup.stake;
      price.totalGloos = -setup.stake;
    } else if (setup.mode == Mode::Diamond) {
      price.diamond = -1;
    } else if (setup.mode == Mode::King) {
      // Unlike a stake, this price is not entered in totalGloos.
      price.gold = -records::kKingPrice;
    } else if (setup.mode == Mode::KingAd) {
      // The advertisements watched since the last such game open it.
      if (db.Query("UPDATE rewards SET used = 1 WHERE user_id = ? AND kind = 'ad' AND used = 0")
              .Bind(1, userId)
              .Run() == 0)
        throw HttpError(409, "refused: no advertisement was watched for this game");
    }
    // The flags as the hub works them out, on the balances after the price is taken.
    const Money before = Ledger::MoneyOf(db, userId);
    const int64_t warcheck = Warcheck(db, userId);
    if (kingMode) {
      // The king dunk leaves the balances out: a warcheck of 200 sets hardsit and 300 sets
      // veteran, while a kingad match is hard in any case.
      setup.hardsit = warcheck == 200 || setup.mode == Mode::KingAd;
      setup.veteran = warcheck == 300;
    } else if (setup.mode != Mode::Free) {
      // Here veteran rules hardsit out: at a stake of 500, hardsit stays false whatever the
      // balances. A free match skips both branches and keeps the setup's default flags.
      setup.veteran = before.totalDget == -1 || setup.stake == 500;
      // The balances were read before the booking, so the stake is added by hand. With totalGwin
      // 500, totalGloos -300 and a stake of 100, having is 500 - 300 - 100 = 100. Were the prize
      // 180, x would be 280, above the stake and so column 2.
      const int64_t having = before.totalGwin + before.totalGloos + price.totalGloos;
      setup.hardsit =
          !setup.veteran &&
          HardSituation(warcheck, having + PrizeOf(setup.mode, setup.stake), setup.stake);
    }
    if (settings_.fixedSeed >= 0) {
      setup.seed = static_cast<uint64_t>(settings_.fixedSeed);
    } else {
      // Stored with the match, so the replay in Result starts from the same seed that the app was
      // given.
      randombytes_buf(&setup.seed, sizeof setup.seed);
    }
    const int64_t expires = now + settings_.ticketSeconds;
    Stmt ins = db.Query(
        "INSERT INTO matches (user_id, game, mode, stake, seed, hardsit, veteran, version, "
        "issued_at, expires_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?) RETURNING id");
    ins.Bind(1, userId)
        .Bind(2, NameOf(kGames, *game))
        .Bind(3, NameOf(kModes, *mode))
        .Bind(4, int64_t{setup.stake})
        .Bind(5, std::to_string(setup.seed))
        .Bind(6, int64_t{setup.hardsit})
        .Bind(7, int64_t{setup.veteran})
        .Bind(8, int64_t{setup.version})
        .Bind(9, now)
        .Bind(10, expires);
    ins.Step();
    const int64_t matchId = ins.Int(0);
    ins.Run();
    // For a free or kingad match the price is all zeros: Book then writes no entry, but it still
    // refuses a banned account.
    const Money after =
        Ledger::Book(db, userId, price, "stake", matchId,
                     "ticket of match " + std::to_string(matchId) + ": " + NameOf(kGames, *game) +
                         " " + NameOf(kModes, *mode) +
                         (setup.stake ? " " + std::to_string(setup.stake) : std::string()));
    json answer = {{"match", matchId},         {"seed", std::to_string(setup.seed)},
                   {"hardsit", setup.hardsit}, {"veteran", setup.veteran},
                   {"version", setup.version}, {"expires", expires}};
    // Secret and money are added to the answer only after this, so that neither gets into the kept
    // copy.
    Ledger::Remember(db, userId, key, "match", answer);
    keep(matchId);
    answer["ticket"] = secret;
    answer["player"] = Ledger::MoneyJson(after);
    return answer;
  });
}

// Reads the match, has the log replayed, then settles in a serializable write that takes effect
// only while the match is open. What the client claims is recorded but does not decide the
// outcome.
json Matches::Result(int64_t matchId, std::string_view ticket, const json& request) {
  if (ticket.empty()) throw HttpError(401, "the result needs its ticket (X-Corvex-Ticket)");
  const std::string key = Ledger::KeyOf(request);
  const std::string logText = TextOf(request, "log");
  std::string claimed;
  if (auto c = request.find("claimed"); c != request.end()) {
    if (!c->is_string() || (*c != "win" && *c != "loss"))
      throw HttpError(400, "claimed must be win or loss");
    claimed = c->get<std::string>();
  }
  // Base64 turns four characters into at most three bytes, so a buffer as long as the text is
  // large enough; the resize below cuts it to the decoded length.
  std::string log(logText.size(), '\0');
  size_t logSize = 0;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(log.data()), log.size(), logText.data(),
                        logText.size(), nullptr, &logSize, nullptr,
                        sodium_base64_VARIANT_ORIGINAL) != 0)
    throw HttpError(400, "log must be base64");
  log.resize(logSize);
  unsigned char digest[32];
  // The hash is taken over the decoded bytes. Settled compares it to recognise the same log sent
  // under another key.
  crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char*>(log.data()),
                     log.size(), nullptr, 0);
  const std::string logHash = Hex(digest, sizeof digest);
  const SecretDigest ticketHash = HashSecret(ticket);

  const std::optional<StoredMatch> match =
      storage_.Read([&](Db& db) { return MatchOfTicket(db, ticketHash); });
  if (!match || match->id != matchId)
    throw HttpError(409, "refused: the ticket does not open this match");
  // A match that has its outcome is answered from the stored row, without another replay.
  if (match->outcome != "open")
    return storage_.Read([&](Db& db) { return Settled(db, *match, key, logHash); });
  const int64_t now = Clock::Now();
  // A result at the very moment of expiry still counts; SettleExpired draws the same line with
  // expires_at < now.
  if (now > match->expiresAt) {
    // The expiry commits in its own transaction before the throw. Thrown inside it, the exception
    // would roll the expiry back.
    storage_.Write([&](Db& db) { SettleExpired(db, match->userId); });
    throw HttpError(409, "refused: the ticket has expired");
  }

  // The replay runs outside any transaction: it holds no connection while it works.
  VerifiedMatch v = verifier_.Verify(match->setup, log);
  // A log cannot hold more play than the time that has passed. For a ticket issued at 1000, a
  // result at 1060 and a margin of, say, 10, more than 70 seconds of play is refused. The time was
  // taken before the replay, so the replay's own duration does not widen the limit.
  if (v.kind != VerifiedMatch::Kind::Refused &&
      v.gameSeconds > static_cast<double>(now - match->issuedAt + kGameTimeMarginSeconds)) {
    v.kind = VerifiedMatch::Kind::Refused;
    v.reason = "the log plays longer than the time since its ticket";
  }
  const char* outcome = v.kind == VerifiedMatch::Kind::Win    ? "win"
                        : v.kind == VerifiedMatch::Kind::Loss ? "loss"
                                                              : "refused";
  const bool won = v.kind == VerifiedMatch::Kind::Win;
  // Counted before the write, so a call that then finds the match settled by another is counted
  // too.
  Metrics::Shared().Count("corvex_matches_verified_total", Metrics::Label("outcome", outcome));
  const json answer = storage_.Write(Isolation::Serializable, [&](Db& db) -> json {
    StoredMatch m = *match;
    m.outcome = outcome;
    m.score = v.score;
    m.prize = won ? PrizeOf(m.setup.mode, m.setup.stake) : 0;
    // Marks a claimed win that the replay did not confirm; it goes into the row and the ledger
    // text and changes no money.
    const bool flagged = claimed == "win" && !won;
    // Another call may have settled it meanwhile: then this one books nothing.
    if (db.Query(
              "UPDATE matches SET outcome = ?, result_key = ?, log_hash = ?, score = ?, prize = ?, "
              "game_ms = ?, claimed = ?, flagged = ?, reason = ?, settled_at = ? WHERE id = ? AND "
              "outcome = 'open'")
            .Bind(1, m.outcome)
            .Bind(2, key)
            .Bind(3, logHash)
            .Bind(4, m.score)
            .Bind(5, m.prize)
            .Bind(6, static_cast<int64_t>(v.gameSeconds * 1000))
            .Bind(7, claimed)
            .Bind(8, int64_t{flagged})
            .Bind(9, v.reason)
            .Bind(10, now)
            .Bind(11, matchId)
            .Run() == 0)
      return {{"settled", true}};
    const std::string what = "match " + std::to_string(matchId) + ": " + outcome + ", score " +
                             std::to_string(v.score) + ", log " + logHash +
                             (flagged ? ", claimed a win" : "") +
                             (v.reason.empty() ? "" : " (" + v.reason + ")");
    BookResult(db, m, what);
    Money prize;
    prize.gold = m.prize;
    // With a stake of 100 and a prize of 180, the ticket took 100 gold and booked -100 in
    // totalGloos. The win adds 180 to gold, 80 to totalGwin and 100 to totalGloos, so the loss is
    // cancelled and the net gain of 80 stands as won.
    prize.totalGwin = won ? m.prize - m.setup.stake : 0;
    prize.totalGloos = won ? m.setup.stake : 0;
    // Without a win there is nothing to book, since the price was taken with the ticket; the
    // balance is only read for the answer.
    const Money money = won ? Ledger::Book(db, m.userId, prize, "prize", matchId, what)
                            : Ledger::MoneyOf(db, m.userId);
    return {{"outcome", m.outcome},
            {"score", m.score},
            {"prize", m.prize},
            {"player", Ledger::MoneyJson(money)}};
  });
  // The marker means another call settled the match first. It is read again here, because the copy
  // from the start still says open.
  if (answer.contains("settled"))
    return storage_.Read(
        [&](Db& db) { return Settled(db, *MatchById(db, matchId), key, logHash); });
  // Thrown after the commit, so the refused outcome stays stored and the ticket is used up. From
  // inside the transaction the throw would leave the match open.
  if (v.kind == VerifiedMatch::Kind::Refused) throw HttpError(409, "refused: " + v.reason);
  return answer;
}

// A userId of 0 settles the overdue matches of every account. They are collected first and updated
// once the query's block has ended, so no row is changed while the read is still running.
void Matches::SettleExpired(Db& db, int64_t userId) {
  std::vector<StoredMatch> due;
  {
    // One account's open tickets by its index, or every open ticket by the expiry's.
    Stmt q =
        db.Query(std::string("SELECT ") + kMatchColumns + " FROM matches m WHERE " +
                 (userId ? "m.user_id = ? AND " : "") + "m.outcome = 'open' AND m.expires_at < ?");
    if (userId) q.Bind(1, userId);
    // The time is the second placeholder when a user is given and the first when not.
    q.Bind(userId ? 2 : 1, Clock::Now());
    while (q.Step()) due.push_back(ReadMatch(q));
  }
  for (StoredMatch& m : due) {
    db.Query("UPDATE matches SET outcome = 'expired', settled_at = ? WHERE id = ?")
        .Bind(1, Clock::Now())
        .Bind(2, m.id)
        .Run();
    // BookResult enters the prize as the new value, so it is set to 0 for a loss. The price was
    // booked with the ticket, and no money moves here.
    m.prize = 0;
    BookResult(db, m, "match " + std::to_string(m.id) + ": expired without a result, a loss");
  }
}

}  // namespace server
