#pragma once
// The same manager as DUnkGameManager, under the name another dunk scene set-up binds.

#include "match/DunkManager.h"

namespace match {

class DGameManager : public DunkManager {
 public:
  DGameManager();
};

}  // namespace match
