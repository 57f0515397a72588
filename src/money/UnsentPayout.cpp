/*
 * Stores one payout request as JSON under a single preferences key and hands it back only to the
 * account that made it.
 */
#include "money/UnsentPayout.h"

#include "engine/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/RemoteClient.h"
#include "records/RecordJson.h"

namespace money::UnsentPayout {

void Keep(const records::Withdraw& row) {
  platform::PlayerPrefs::SetString(kKey, records::ToJson(row));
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

bool Holds(const records::Withdraw& stored, const records::Withdraw& request) {
  // A request for 5 gold after a row with value 3 and total 20 carries value 5, last 3 and total
  // 25; that older row fails the comparison, so it is not taken for the new request.
  return stored.wd_condition == 1 && stored.value == request.value && stored.last == request.last &&
         stored.total == request.total;
}

}  // namespace money::UnsentPayout
