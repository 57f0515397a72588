/*
 * Keeps match results as one JSON list in the preferences and resends them. Keep and Forget load
 * the whole list, change it and save it back, so the stored list is the state the functions share.
 * SendKept copies out the signed-in account's results and SendFrom works through that copy, while
 * Send removes answered results from the stored list.
 */
#include "hub/UnsentResults.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "platform/Base64.h"
#include "platform/PreferencesStore.h"
#include "platform/net/RemoteClient.h"

namespace hub::UnsentResults {
namespace {

using nlohmann::json;

// Stored as one JSON array of {"user", "match", "ticket", "key", "log": base64, "won"}.

void Save(const std::vector<Kept>& results) {
  // No key is left for an empty list, so Load can return early on HasKey alone.
  if (results.empty()) {
    platform::PlayerPrefs::DeleteKey(kKey);
  } else {
    json list = json::array();
    // The log is raw bytes, and dump() throws on a string that is not valid UTF-8, so it is stored
    // as Base64 text.
    for (const Kept& r : results)
      list.push_back({{"user", r.user},
                      {"match", r.match},
                      {"ticket", r.ticket},
                      {"key", r.key},
                      {"log", platform::Base64::Encode(r.log)},
                      {"won", r.claimedWin}});
    platform::PlayerPrefs::SetString(kKey, list.dump());
  }
  platform::PlayerPrefs::Save();
}

std::optional<Kept> Read(const json& j) {
  if (!j.is_object()) return std::nullopt;
  Kept k;
  // at() throws on a missing member and get() on an unsuitable type, both as json::exception, so
  // one handler covers every member.
  try {
    k.user = j.at("user").get<int32_t>();
    k.match = j.at("match").get<int64_t>();
    k.ticket = j.at("ticket").get<std::string>();
    k.key = j.at("key").get<std::string>();
    k.claimedWin = j.at("won").get<bool>();
    std::optional<std::string> log = platform::Base64::Decode(j.at("log").get<std::string>());
    if (!log) return std::nullopt;
    k.log = std::move(*log);
  } catch (const json::exception&) {
    return std::nullopt;
  }
  return k;
}

// Sends the results from index on, reporting each booked one and counting refusals, then done.
void SendFrom(std::shared_ptr<std::vector<Kept>> results, std::size_t index, int refused,
              std::function<void(const records::MatchOutcome&)> booked,
              std::function<void(int)> done) {
  // Also the way out for an empty list, where done(0) runs at once.
  if (index >= results->size()) {
    done(refused);
    return;
  }
  // The next result is sent from the answer to this one, so they go out one at a time. Each
  // callback's copy of the shared pointer keeps the vector alive until the chain ends.
  Send((*results)[index], [results, index, refused, booked, done](
                              records::BookingAnswer answer, const records::MatchOutcome& outcome) {
    if (answer == records::BookingAnswer::Done) booked(outcome);
    // The comparison adds 1 for a refusal and 0 otherwise. Answers of Done, Refused and Failed
    // take the count through 0, 1 and 1, so done(1) runs; a failure does not stop the chain.
    SendFrom(results, index + 1, refused + (answer == records::BookingAnswer::Refused), booked,
             done);
  });
}

}  // namespace

void Keep(const Kept& result) {
  std::vector<Kept> results = Load();
  // Erasing first keeps one entry per match; the replacement moves to the end of the list.
  std::erase_if(results, [&](const Kept& r) { return r.match == result.match; });
  results.push_back(result);
  Save(results);
}

std::vector<Kept> Load() {
  if (!platform::PlayerPrefs::HasKey(kKey)) return {};
  // With exceptions switched off, bad text gives a discarded value, which is_array() rejects
  // below.
  json list = json::parse(platform::PlayerPrefs::GetString(kKey), nullptr, false);
  std::vector<Kept> results;
  bool ok = list.is_array();
  for (const json& j : ok ? list : json::array()) {
    std::optional<Kept> k = Read(j);
    if (!k) {
      // One unreadable entry gives up the whole list, including the entries already read.
      ok = false;
      break;
    }
    results.push_back(std::move(*k));
  }
  if (ok) return results;
  engine::Debug::LogWarning("The kept match results could not be read; they were deleted.");
  Save({});
  return {};
}

void Forget(int64_t match) {
  std::vector<Kept> results = Load();
  std::erase_if(results, [&](const Kept& r) { return r.match == match; });
  Save(results);
}

void Send(const Kept& result,
          std::function<void(records::BookingAnswer, const records::MatchOutcome&)> done) {
  // The callback copies the match id, since result is a reference that may not outlive this call.
  platform::Remote().SendResult(
      result.match, result.ticket, result.key, result.log, result.claimedWin,
      [match = result.match, done = std::move(done)](records::BookingAnswer answer,
                                                     const records::MatchOutcome& outcome) {
        if (answer == records::BookingAnswer::Refused)
          engine::Debug::LogWarning("Kept result dropped: the server refused it.");
        // Forgetting comes before done, so a callback that calls Load no longer finds an answered
        // result.
        if (answer != records::BookingAnswer::Failed) Forget(match);
        done(answer, outcome);
      });
}

void SendKept(std::function<void(const records::MatchOutcome&)> booked,
              std::function<void(int refused)> done) {
  auto mine = std::make_shared<std::vector<Kept>>();
  // Load returns a fresh vector, so moving entries out of it leaves the stored list untouched.
  for (Kept& r : Load())
    if (r.user == platform::Remote().CurrentUserId()) mine->push_back(std::move(r));
  SendFrom(mine, 0, 0, std::move(booked), std::move(done));
}

}  // namespace hub::UnsentResults
