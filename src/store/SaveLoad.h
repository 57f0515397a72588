#pragma once
// Keeps the shop's offers in the data folder's file DataNeme + ".data" (see ShopFile.h). A file
// that cannot be read is logged and left alone; the offers keep their computed state.

#include <string>
#include <vector>

#include "engine/Component.h"
#include "store/Item.h"

namespace store {

class Store;

class SaveLoad : public engine::Component {
 public:
  static constexpr const char* FirstStartKey = "FirstStart";

  Store* CurrentStore = nullptr;
  std::vector<Item> SavedList;  // the list last written or read
  std::string DataNeme;         // the file's base name

  /// Loads the file 0.05 s later, each time the keeper is enabled.
  void OnEnable() override;

  /// Writes every offer and refreshes the pictures.
  void Save();
  /// Takes the offers the file holds; grants offer 0 while no skin was chosen yet; refreshes
  /// the pictures.
  void Load();
  /// Forgets what was bought, deletes every preference of the app but the kept bookings
  /// (records/KeptBookings.h) and saves.
  void ClearData();
  /// The file's path.
  std::string FilePath() const;
};

}  // namespace store
