#pragma once
// The local star balance of the dunk scenes, kept in the preferences under "Star" and never sent
// to the server. Stars in baskets feed it; the skin shop spends it.

#include <cstdint>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace dunk {

class MoneyManager : public engine::Component {
 public:
  /// The star balance of the loaded scene, or null when the scene has none.
  static inline MoneyManager* Instance = nullptr;

  engine::Text* MoneyText = nullptr;
  int32_t MoneyValue = 0;

  void Awake() override;
  /// Reads the balance from "Star" (0 when absent) and shows it.
  void Start() override;
  void OnDestroy() override;

  /// Adds to the balance, shows and stores it.
  void AddMoney(int32_t value);
  /// Subtracts from the balance (it may go below 0), shows and stores it.
  void MinusMoney(int32_t value);
  /// Whether the balance covers the price.
  bool IsEnoughMoney(int32_t price) const { return MoneyValue >= price; }
  /// Shows MoneyValue and stores it under "Star", so every change persists at once.
  void UpdateMoneyUI();
};

}  // namespace dunk
