#pragma once
// The daily wheel's twelve sectors, by sector index: what each pays and the audit code the app
// writes with it. The server draws the sector and books its prize; the wheel lands on it.

#include <array>
#include <cstdint>

namespace records {

struct SpinPrize {
  enum class Kind { Nothing, Diamond, Gold };
  Kind kind = Kind::Nothing;
  int32_t amount = 0;
  const char* auditCode = "";  // audit line prefix; "" for the empty sectors
};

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

}  // namespace records
