#pragma once
// The daily prize wheel. Once a local day the spin button gives the wheel a random speed; it
// slows frame by frame, and the sector under the pointer pays diamonds, gold or nothing into the
// hub's record, which the hub then writes. The day is used up when the spin starts. Besides the
// local "LastSpinDate", the Player row's dmodel holds a spin record ("model/sector/1/time") that
// the wheel checks each time it is shown, so clearing the preferences does not give a second spin.

#include <cstdint>
#include <string>

#include "engine/Component.h"

namespace engagement {

class Spinner : public engine::Component {
 public:
  static constexpr const char* LastSpinDateKey = "LastSpinDate";
  /// The date before any spin ("yyyy-MM-dd" texts compare in date order).
  static constexpr const char* kNoSpinDate = "0001-01-01";

  engine::GameObject* wheel = nullptr;  // turns about z, the axis facing the viewer
  float maxSpinSpeed = 121000;          // degrees per second, upper bound of the start speed
  int32_t numberOfPrizes = 12;
  float currentSpinSpeed = 0;
  bool isSpinning = false;
  engine::GameObject* cong = nullptr;       // a prize was won
  engine::GameObject* sorry = nullptr;      // the sector holds no prize
  std::string lastSpinDate = kNoSpinDate;   // "yyyy-MM-dd" of the last spin on this device
  engine::GameObject* Todaydone = nullptr;  // today's spin is used

  /// Reads the server's spin record and shows Todaydone when it is from today (or later).
  void OnEnable() override;
  /// Loads lastSpinDate from "LastSpinDate".
  void Start() override;
  /// Turns and slows the wheel while it spins; identifies the prize when it stops.
  void Update() override;

  /// The spin button: ignored while spinning; spins when CanSpin (storing today at once),
  /// otherwise shows Todaydone.
  void StartSpin();
  /// Today's local date is later than lastSpinDate, and the server's spin record, once read,
  /// does not use up today.
  bool CanSpin() const;
  /// Hours and minutes, "H:MM", from the local time now to the next day's spin (local midnight).
  static std::string TimeToNextSpin();
  /// Sets isSpinning and draws the start speed from 20000 to maxSpinSpeed.
  void SpinWheel();
  /// Pays the sector under the pointer, sets the spin record and has the hub write the row.
  void IdentifyPrize();

  /// Whether a dmodel text is a spin record that uses up the day `today`: flag 1 and dated
  /// today, or dated later than today. Texts that do not read as a record are not.
  static bool SpunOn(const std::string& dmodel, const std::string& today);

 private:
  std::string serverSpinDay_;  // the day the server's record used up, "" when none
};

}  // namespace engagement
