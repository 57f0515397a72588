/*
 * Binds the inherited dunk flow to kDunkPlainRules and adds nothing else.
 */
#include "match/DGameManager.h"

namespace match {

DGameManager::DGameManager() : DunkManager(kDunkPlainRules) {}

}  // namespace match
