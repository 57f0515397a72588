#pragma once
// A dunk match manager like DunkManager, with the differences of MatchRules' kDunkPlainRules: a
// one-diamond win pays 3, loss lines carry no score, and no difficulty flags are set.

#include "match/DunkManager.h"

namespace match {

class DUnkGameManager : public DunkManager {
 public:
  DUnkGameManager();
};

}  // namespace match
