/*
 * Copies the money fields between a Player row and MoneyFields, in both directions.
 */
#include "records/Bookings.h"

namespace records {

// Values are matched by position, in MoneyFields' declaration order, which differs from Player's.
MoneyFields MoneyFields::Of(const Player& row) {
  return {row.gold,      row.diamond,   row.totalGbuy,  row.totalMget,
          row.totalDget, row.totalGwin, row.totalGloos, row.dmodel};
}

void MoneyFields::Into(Player& row) const {
  row.gold = gold;
  row.diamond = diamond;
  row.totalGbuy = totalGbuy;
  row.totalMget = totalMget;
  row.totalDget = totalDget;
  row.totalGwin = totalGwin;
  row.totalGloos = totalGloos;
  row.dmodel = dmodel;
}

}  // namespace records
