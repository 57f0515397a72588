/*
 * Passing kDunkPlainRules makes the inherited Awake return before it sets any difficulty flag.
 */
#include "match/DUnkGameManager.h"

namespace match {

DUnkGameManager::DUnkGameManager() : DunkManager(kDunkPlainRules) {}

}  // namespace match
