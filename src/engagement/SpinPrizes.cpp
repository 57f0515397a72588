#include "engagement/SpinPrizes.h"

#include <cmath>

namespace engagement {

int SectorForAngle(float zDegrees, int sectors) {
  if (sectors <= 0) return 0;
  double z = std::fmod(static_cast<double>(zDegrees), 360.0);
  if (z < 0) z += 360.0;
  // The angle comes back from a rotation with float error: 30 can read as 29.99998, which
  // would pay the neighbour of the sector the wheel visibly stopped on.
  z = std::round(z * 1e4) / 1e4;
  if (z >= 360.0) z -= 360.0;
  const int k = static_cast<int>(std::floor(z / (360.0 / sectors)));
  return (sectors - k) % sectors;
}

float SectorCentreDegrees(int sector, int sectors) {
  // Turned by z, the point at wheel angle a sits at a + z; the pointer at 90 degrees sees the
  // wheel angle 90 - z. Sector s is under it for z in [(n - s) mod n, +1) bands, so its band on
  // the wheel runs from 90 + (s - 1) * width to 90 + s * width.
  const float width = 360.0f / static_cast<float>(sectors);
  return 90.0f + (static_cast<float>(sector) - 0.5f) * width;
}

}  // namespace engagement
