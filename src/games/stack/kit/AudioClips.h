#pragma once
// The sound names of the stack game (declared with the sound record).

#include "games/stack/kit/Audio.h"
