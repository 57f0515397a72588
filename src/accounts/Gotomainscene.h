#pragma once
// A back button's behaviour: return to the main scene.

#include "engine/Component.h"

namespace accounts {

class Gotomainscene : public engine::Component {
 public:
  /// Loads "mainscen"; scene names are matched without regard to letter case.
  void Mainscene();
};

}  // namespace accounts
