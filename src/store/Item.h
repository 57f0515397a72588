#pragma once
// One ball-skin offer of the cosmetics shop, as the shop file stores it.

#include <cstdint>

namespace store {

struct Item {
  int32_t ItemPrice = 0;    // in stars
  bool IsBough = false;     // bought
  bool IsSelected = false;  // the skin in use
};

/// The price of the offer at this index: 100 stars up to 10, 150 to 20, 200 to 30, 250 to 40,
/// nothing from 41 on.
constexpr int32_t PriceOfIndex(int index) {
  return index <= 10 ? 100 : index <= 20 ? 150 : index <= 30 ? 200 : index <= 40 ? 250 : 0;
}

}  // namespace store
