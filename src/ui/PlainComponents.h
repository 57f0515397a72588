#pragma once
// Components that scenes carry without behaviour of their own.

#include "engine/Component.h"

namespace ui {

class ReadonEnable : public engine::Component {};
class Activateone : public engine::Component {};
class Gamestart : public engine::Component {};
class GgameManager : public engine::Component {};
class Mainregister : public engine::Component {};
class Versioncheck : public engine::Component {};

}  // namespace ui
