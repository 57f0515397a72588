#include "money/UnsentPayout.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "net/CanvasMessageManager.h"
#include "platform/PreferencesStore.h"
#include "platform/net/RemoteClient.h"
#include "records/RecordJson.h"
#include "ui/Texts.h"

namespace money::UnsentPayout {

// Stored as the row's JSON object with the key beside its fields.

void Keep(const records::Withdraw& row, const std::string& key) {
  nlohmann::json j = nlohmann::json::parse(records::ToJson(row));
  j["key"] = key;
  platform::PlayerPrefs::SetString(kKey, j.dump());
  platform::PlayerPrefs::Save();
}

std::optional<records::Withdraw> Load() {
  if (!platform::PlayerPrefs::HasKey(kKey)) return std::nullopt;
  records::Withdraw row;
  if (!records::FromJson(platform::PlayerPrefs::GetString(kKey), row)) {
    engine::Debug::LogWarning("The kept payout request could not be read; it was deleted.");
    // Without the deletion every later Load would meet the same unreadable text and warn again.
    Forget();
    return std::nullopt;
  }
  if (row.user_id != platform::Remote().CurrentUserId()) return std::nullopt;
  return row;
}

void Forget() {
  platform::PlayerPrefs::DeleteKey(kKey);
  platform::PlayerPrefs::Save();
}

void Send(std::function<void(records::BookingAnswer, const records::PayoutOutcome&)> done) {
  const std::optional<records::Withdraw> row = Load();
  if (!row) {
    done(records::BookingAnswer::Done, {});
    return;
  }
  nlohmann::json j = nlohmann::json::parse(platform::PlayerPrefs::GetString(kKey), nullptr, false);
  const std::string key = j.is_object() && j.contains("key") && j["key"].is_string()
                              ? j["key"].get<std::string>()
                              : std::string();
  records::PayoutRequest request{row->value, row->cardno, row->cardname, row->phoneno};
  platform::Remote().RequestPayout(
      key, request,
      [done = std::move(done)](records::BookingAnswer answer, const records::PayoutOutcome& out) {
        if (answer == records::BookingAnswer::Refused)
          engine::Debug::LogWarning("Payout request dropped: the server refused it.");
        if (answer != records::BookingAnswer::Failed) Forget();
        done(answer, out);
      });
}

void SendAndTell() {
  Send([](records::BookingAnswer answer, const records::PayoutOutcome&) {
    if (answer == records::BookingAnswer::Refused)
      if (net::CanvasMessageManager* canvas = net::CanvasMessageManager::Instance)
        canvas->ShowNotice(
            ui::Say("The server did not accept a change; your balances are its own."));
  });
}

}  // namespace money::UnsentPayout
