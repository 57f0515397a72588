#pragma once
// What Matches needs to open a ticket.

#include <cstdint>

namespace server {

struct MatchSettings {
  int ticketSeconds = 0;   // a ticket without a result by then is a loss
  int64_t fixedSeed = -1;  // the seed of every ticket when 0 or above; -1 draws one
};

}  // namespace server
