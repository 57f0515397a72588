/*
 * Copies the Store's offers to and from the shop file. Save takes a snapshot in SavedList and
 * writes it; Load overlays what the file holds on the offers the Store has built, so the Store
 * must have filled its list before Load runs. ClearData resets flags and preferences and ends in
 * Save.
 */
#include "store/SaveLoad.h"

#include <filesystem>

#include "engine/Log.h"
#include "engine/Routine.h"
#include "platform/AtomicFile.h"
#include "platform/DataFolder.h"
#include "platform/PreferencesStore.h"
#include "records/KeptBookings.h"
#include "store/ShopFile.h"
#include "store/Store.h"

namespace store {

std::string SaveLoad::FilePath() const {
  return platform::PersistentDataPath() + "/" + DataNeme + ".data";
}

// ScrollSnapRect sets itself up after 0.2 s, so when both are enabled together the saved flags are
// in place before its first caption refresh.
void SaveLoad::OnEnable() {
  StartCoroutine(engine::ExecuteAfterDelay(0.05f, [this] { Load(); }));
}

void SaveLoad::Save() {
  if (!CurrentStore) return;
  SavedList = CurrentStore->CurrentItemList;
  if (!platform::WriteFileAtomically(FilePath(), ShopFile::Write(SavedList)))
    engine::Debug::LogError("The shop file could not be written to " + FilePath());
  CurrentStore->UpdateItemSprite();
}

void SaveLoad::Load() {
  if (!CurrentStore) return;
  std::error_code ec;
  if (std::filesystem::exists(FilePath(), ec)) {
    std::optional<std::string> bytes = platform::ReadWholeFile(FilePath());
    std::vector<Item> read;
    std::string error = "the file cannot be read";
    if (bytes && ShopFile::Read(*bytes, read, error)) {
      SavedList = read;
      std::vector<Item>& offers = CurrentStore->CurrentItemList;
      // Only offers present in both lists are taken, price included: with 5 saved and 8 in the
      // shop, offers 5 to 7 stay as the shop has them.
      for (std::size_t i = 0; i < offers.size() && i < SavedList.size(); ++i)
        offers[i] = SavedList[i];
      if (platform::PlayerPrefs::GetInt(FirstStartKey, 0) == 0 && !offers.empty()) {
        offers[0].IsBough = true;
        offers[0].IsSelected = true;
      }
    } else {
      // Left in place: a later save replaces it with what the shop holds then.
      engine::Debug::LogWarning("The shop file is unreadable (" + error + "); it is ignored");
    }
  }
  CurrentStore->UpdateItemSprite();
}

void SaveLoad::ClearData() {
  if (CurrentStore) {
    std::vector<Item>& offers = CurrentStore->CurrentItemList;
    for (std::size_t i = 0; i < offers.size() && i < SavedList.size(); ++i)
      offers[i].IsBough = offers[i].IsSelected = false;
  }
  // The kept bookings stay: they are money on its way to the server, not the shop's data.
  platform::PreferencesStore& prefs = platform::PlayerPrefs::Store();
  // Read before DeleteAll, which would take the bookings too; SetAll puts them back before the
  // preferences are saved.
  const platform::PreferencesStore::Values kept =
      prefs.Only({records::kKeptBookingKeys.begin(), records::kKeptBookingKeys.end()});
  platform::PlayerPrefs::DeleteAll();
  prefs.SetAll(kept);
  platform::PlayerPrefs::Save();
  Save();
}

}  // namespace store
