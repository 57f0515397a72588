#pragma once
// The screen names of the stack game (declared with the screen record).

#include "games/stack/kit/UIScreen.h"
