#pragma once
// The daily prize wheel. Once a local day the spin button asks the server for the day's spin,
// which draws the sector and books its prize; the wheel then turns with a random speed, slows
// frame by frame and comes to rest on the server's sector, which shows diamonds, gold or nothing,
// and the hub takes the balances the server answered. The day is used up when the spin starts.
// Besides the local "LastSpinDate", the Player row's dmodel holds a spin record
// ("model/sector/1/time") that the wheel checks each time it is shown, so clearing the preferences
// does not give a second spin.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/Component.h"
#include "records/Bookings.h"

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

  /// The spin button: ignored while spinning or while the server's spin is asked for; when
  /// CanSpin, asks the server for the day's spin (storing today at once) and spins once it
  /// answers; otherwise, or when the server says today's spin is used, shows Todaydone. A spin
  /// left unanswered is asked for again by the next press under the same key, so it books once.
  void StartSpin();
  /// Today's local date is later than lastSpinDate, and the server's spin record, once read,
  /// does not use up today.
  bool CanSpin() const;
  /// Whether today's spin is used as far as the hub can tell without a wheel: this device's
  /// "LastSpinDate" is today or later, or the record's dmodel text says so (SpunOn).
  static bool UsedToday(const std::string& dmodel);
  /// Hours and minutes, "H:MM", from the local time now to the next day's spin (local midnight).
  static std::string TimeToNextSpin();
  /// Sets isSpinning and draws the start speed from 20000 to maxSpinSpeed.
  void SpinWheel();
  /// Shows the sector under the pointer, books it on the hub's record (the server's balances
  /// when it drew this spin), sets the spin record and has the hub write the row.
  void IdentifyPrize();

  /// Whether a dmodel text is a spin record that uses up the day `today`: flag 1 and dated
  /// today, or dated later than today. Texts that do not read as a record are not.
  static bool SpunOn(const std::string& dmodel, const std::string& today);

 private:
  /// The server's answer to the spin asked for.
  void SpinAnswered(records::BookingAnswer answer, const records::SpinOutcome& spin);

  std::string serverSpinDay_;  // the day the server's record used up, "" when none
  std::string spinKey_;        // the key of the spin asked for, until the server answers it
  bool spinAsked_ = false;     // a spin is asked for and not answered
  std::optional<records::SpinOutcome> drawn_;  // the server's spin the wheel is landing on
};

}  // namespace engagement
