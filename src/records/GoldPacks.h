#pragma once
// The shop's six gold packs: the shop's product, the gold and bonus diamonds a credit adds, and
// the Purchase row counter it counts in. Prices live in the shop. The gold amount is the pack's
// key when crediting.

#include <array>
#include <cstdint>
#include <optional>

namespace records {

struct GoldPack {
  int number;         // 1 to 6, as the pack buttons and the row counters pack1 ... pack6
  int32_t productId;  // the shop's product
  int32_t gold;
  int32_t diamonds;
};

inline constexpr std::array<GoldPack, 6> kGoldPacks = {{
    {1, 1253, 10, 0},
    {2, 1254, 20, 0},
    {3, 1255, 50, 0},
    {4, 1256, 100, 1},
    {5, 1775, 200, 2},
    {6, 1776, 500, 5},
}};

/// The pack of this shop product, if any.
constexpr std::optional<GoldPack> PackByProduct(int64_t productId) {
  for (const GoldPack& p : kGoldPacks)
    if (p.productId == productId) return p;
  return std::nullopt;
}

/// The pack worth this much gold, if any.
constexpr std::optional<GoldPack> PackByGold(int32_t gold) {
  for (const GoldPack& p : kGoldPacks)
    if (p.gold == gold) return p;
  return std::nullopt;
}

}  // namespace records
