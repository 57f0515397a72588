#pragma once
// Which sector of the daily wheel (records/SpinPrizes.h) a wheel angle stops on, and where each
// sector is drawn.

#include <array>
#include <cstdint>

#include "records/SpinPrizes.h"

namespace engagement {

/// The wheel's table is the server's (records/SpinPrizes.h): the sector it draws is the one shown.
using records::kSpinPrizes;
using records::SpinPrize;

/// The sector under the pointer for a wheel turned zDegrees about its face (any value; taken
/// modulo 360): angles from 0 to under 360/sectors give sector 0, the next band the last sector,
/// and so on down to sector 1 just below 360.
int SectorForAngle(float zDegrees, int sectors);

/// Where sector s is drawn on the wheel: the angle of its middle, in degrees counter-clockwise
/// from the wheel's +x axis, for a pointer straight above the hub (90 degrees). It is the inverse
/// of SectorForAngle, so the picture and the payout always agree.
float SectorCentreDegrees(int sector, int sectors);

}  // namespace engagement
