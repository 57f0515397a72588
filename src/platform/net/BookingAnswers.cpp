/*
 * Turns HTTP answers into booking records. Most decoders go through Decode, which parses the body,
 * lets a lambda read the record's own fields through a Reader, and then reads the money fields
 * under "player". The Reader keeps the first failure in the caller's why and turns later reads
 * into no-ops, so the lambdas can read straight through and the result is tested once at the end.
 * The decoders do not look at the HTTP status; BookingAnswerOf judges that separately.
 */
#include "platform/net/BookingAnswers.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "records/RecordJson.h"

namespace platform {
namespace {

using nlohmann::json;

// Reads a JSON answer's members; the first one that does not read sets why and makes ok false.
class Reader {
 public:
  // Both arguments are held by reference and must outlive the reader. why is written only on
  // failure.
  Reader(const json& j, std::string& why) : j_(j), why_(why) {}
  bool ok() const { return ok_; }

  void Int(const char* name, int32_t& out) {
    // Reading through 64 bits makes a number such as 2147483648 fail instead of being cut to 32
    // bits; on failure out keeps its value.
    int64_t wide = 0;
    Wide(name, wide, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    if (ok_) out = static_cast<int32_t>(wide);
  }
  void Wide(const char* name, int64_t& out, int64_t least, int64_t most) {
    if (!ok_) return;
    auto it = j_.find(name);
    // Both bounds are inclusive. Unsigned values above the int64 maximum are refused first,
    // because the signed read would wrap them to negative numbers.
    if (it == j_.end() || !it->is_number_integer() ||
        (it->is_number_unsigned() &&
         it->get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) ||
        it->get<int64_t>() < least || it->get<int64_t>() > most)
      return Fail(name, "is not a whole number in range");
    out = it->get<int64_t>();
  }
  void Text(const char* name, std::string& out, bool required = true) {
    if (!ok_) return;
    auto it = j_.find(name);
    // An optional member may be missing, which leaves out unchanged, but one that is present must
    // still be a text; null fails.
    if (it == j_.end() && !required) return;
    if (it == j_.end() || !it->is_string()) return Fail(name, "is not a text");
    out = it->get<std::string>();
  }
  void Flag(const char* name, bool& out) {
    if (!ok_) return;
    auto it = j_.find(name);
    if (it == j_.end() || !it->is_boolean()) return Fail(name, "is not true or false");
    out = it->get<bool>();
  }
  // The seed travels as a decimal text, since JSON numbers do not hold every u64 everywhere.
  void Seed(const char* name, uint64_t& out) {
    std::string text;
    Text(name, text);
    if (!ok_) return;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The whole text must be used up: "12x" stops at the x and fails, as do "-1", " 1" and
    // 18446744073709551616, which is one above the u64 maximum.
    if (text.empty() || ec != std::errc() || p != text.data() + text.size())
      Fail(name, "is not a decimal whole number");
  }
  void Money(records::MoneyFields& out) {
    if (!ok_) return;
    auto it = j_.find("player");
    if (it == j_.end() || !it->is_object()) return Fail("player", "is not an object");
    // ReadMoney runs a second Reader on the nested object with the same why_, so the reason is
    // already in place and only the verdict is copied.
    ok_ = ReadMoney(*it, out, why_);
  }
  const json& Object(const char* name) {
    // After a failure the caller gets this shared null value instead of a dangling reference, so
    // ok() must be checked before the result is used.
    static const json kNone;
    auto it = j_.find(name);
    if (ok_ && (it == j_.end() || !it->is_object())) Fail(name, "is not an object");
    return ok_ ? *it : kNone;
  }
  static bool ReadMoney(const json& j, records::MoneyFields& m, std::string& why) {
    Reader r(j, why);
    r.Int("gold", m.gold);
    r.Int("diamond", m.diamond);
    r.Int("totalGbuy", m.totalGbuy);
    r.Int("totalMget", m.totalMget);
    r.Int("totalDget", m.totalDget);
    r.Int("totalGwin", m.totalGwin);
    r.Int("totalGloos", m.totalGloos);
    // The one optional money field; an answer without it still decodes.
    r.Text("dmodel", m.dmodel, false);
    return r.ok();
  }
  /// Fails the answer (unless it failed already) for a member that read but does not fit.
  void Fail(const char* name, const char* what) {
    // Keeps the first reason, which later failures would otherwise overwrite.
    if (!ok_) return;
    ok_ = false;
    why_ = std::string(name) + " " + what;
  }

 private:
  const json& j_;
  std::string& why_;
  bool ok_ = true;
};

// The answer's JSON object, whatever its (already checked) status.
std::optional<json> Object(const HttpResponse& res, std::string& why) {
  json j = json::parse(res.body, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    why = "the answer is not a JSON object";
    return std::nullopt;
  }
  return j;
}

template <class T, class F>
std::optional<T> Decode(const HttpResponse& res, std::string& why, F&& fields) {
  std::optional<json> j = Object(res, why);
  if (!j) return std::nullopt;
  Reader r(*j, why);
  T out;
  fields(r, out);
  // Read last, so a bad field of the record itself is reported ahead of a bad "player". T needs a
  // player member for this.
  r.Money(out.player);
  if (!r.ok()) return std::nullopt;
  return out;
}

}  // namespace

records::BookingAnswer BookingAnswerOf(const HttpResponse& res, int success) {
  // The status must match exactly: with success 201, a 200 counts as Failed, and a 409 as Refused.
  if (res.ok() && res.status == success) return records::BookingAnswer::Done;
  if (res.status == 409) return records::BookingAnswer::Refused;
  return records::BookingAnswer::Failed;
}

std::optional<records::MatchTicket> DecodeTicket(const HttpResponse& res, std::string& why) {
  return Decode<records::MatchTicket>(res, why, [](Reader& r, records::MatchTicket& t) {
    // Read as 64 bits because values up to 4294967295 do not fit an int32; the range given below
    // makes the later cast lossless.
    int64_t version = 0;
    r.Wide("match", t.match, 1, std::numeric_limits<int64_t>::max());
    r.Text("ticket", t.ticket);
    r.Seed("seed", t.seed);
    r.Flag("hardsit", t.hardsit);
    r.Flag("veteran", t.veteran);
    r.Wide("version", version, 0, std::numeric_limits<uint32_t>::max());
    r.Wide("expires", t.expires, 0, std::numeric_limits<int64_t>::max());
    t.version = static_cast<uint32_t>(version);
  });
}

std::optional<records::MatchOutcome> DecodeOutcome(const HttpResponse& res, std::string& why) {
  return Decode<records::MatchOutcome>(res, why, [](Reader& r, records::MatchOutcome& o) {
    std::string outcome;
    r.Text("outcome", outcome);
    r.Int("score", o.score);
    r.Int("prize", o.prize);
    // An unknown word fails the answer rather than counting as a loss. If "outcome" was missing,
    // the text is empty and this test is true too, but Fail then keeps the earlier reason.
    if (outcome != "win" && outcome != "loss") r.Fail("outcome", "is neither win nor loss");
    o.win = outcome == "win";
  });
}

std::optional<records::SpinOutcome> DecodeSpin(const HttpResponse& res, std::string& why) {
  return Decode<records::SpinOutcome>(res, why, [](Reader& r, records::SpinOutcome& s) {
    r.Int("sector", s.sector);
    r.Int("gold", s.gold);
    r.Int("diamond", s.diamond);
    r.Text("day", s.day);
  });
}

std::optional<records::RewardOutcome> DecodeReward(const HttpResponse& res, std::string& why) {
  return Decode<records::RewardOutcome>(
      res, why, [](Reader& r, records::RewardOutcome& o) { r.Int("left", o.left); });
}

std::optional<records::PayoutOutcome> DecodePayout(const HttpResponse& res, std::string& why) {
  return Decode<records::PayoutOutcome>(res, why, [](Reader& r, records::PayoutOutcome& p) {
    const json& w = r.Object("withdraw");
    // ok() is tested first because w is the null placeholder when "withdraw" was not an object.
    // FromJson takes text, so the parsed object is written out again for it.
    if (r.ok() && !records::FromJson(w.dump(), p.withdraw))
      r.Fail("withdraw", "has a field of the wrong type");
  });
}

std::optional<records::MoneyFields> DecodeStoredMoney(const HttpResponse& res, std::string& why) {
  std::optional<json> j = Object(res, why);
  if (!j) return std::nullopt;
  auto it = j->find("player");
  // Accepts the money fields either inside a "player" object or at the top level; a "player" that
  // is not an object also leads to the top level.
  const json& fields = it != j->end() && it->is_object() ? *it : *j;
  records::MoneyFields m;
  if (!Reader::ReadMoney(fields, m, why)) return std::nullopt;
  return m;
}

}  // namespace platform
