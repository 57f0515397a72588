#pragma once
// The daily wheel's twelve sectors: what each pays and the audit code it books, and which sector
// a wheel angle stops on. The wheel picture is laid out from the same table.

#include <array>
#include <cstdint>

#include "records/MoneyLimits.h"

namespace engagement {

struct SpinPrize {
  enum class Kind { Nothing, Diamond, Gold };
  Kind kind = Kind::Nothing;
  int32_t amount = 0;
  const char* auditCode = "";  // audit line prefix; "" for the empty sectors
};

/// The prize of each sector, by sector index.
inline constexpr std::array<SpinPrize, 12> kSpinPrizes = {{
    {SpinPrize::Kind::Nothing, 0, ""},
    {SpinPrize::Kind::Diamond, 2, "1spin2D-"},
    {SpinPrize::Kind::Diamond, 1, "2spin1D-"},
    {SpinPrize::Kind::Nothing, 0, ""},
    {SpinPrize::Kind::Diamond, 2, "4spin2D-"},
    {SpinPrize::Kind::Gold, 5, "5spin5coin-"},
    {SpinPrize::Kind::Nothing, 0, ""},
    {SpinPrize::Kind::Diamond, 2, "7spin2D-"},
    {SpinPrize::Kind::Nothing, 0, ""},
    {SpinPrize::Kind::Gold, 4, "9spin4coin-"},
    {SpinPrize::Kind::Diamond, 1, "10spin1D-"},
    {SpinPrize::Kind::Gold, 2, "11spin2coin-"},
}};

/// The largest gold a single spin can pay.
inline constexpr int32_t MaxSpinGold() {
  int32_t most = 0;
  for (const SpinPrize& p : kSpinPrizes)
    if (p.kind == SpinPrize::Kind::Gold && p.amount > most) most = p.amount;
  return most;
}

static_assert(MaxSpinGold() == records::kLargestSpinGold, "the server's write rule must allow it");

/// The sector under the pointer for a wheel turned zDegrees about its face (any value; taken
/// modulo 360): angles from 0 to under 360/sectors give sector 0, the next band the last sector,
/// and so on down to sector 1 just below 360.
int SectorForAngle(float zDegrees, int sectors);

/// Where sector s is drawn on the wheel: the angle of its middle, in degrees counter-clockwise
/// from the wheel's +x axis, for a pointer straight above the hub (90 degrees). It is the inverse
/// of SectorForAngle, so the picture and the payout always agree.
float SectorCentreDegrees(int sector, int sectors);

}  // namespace engagement
