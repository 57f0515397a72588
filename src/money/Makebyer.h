#pragma once
// The return watcher: makes one copy of its template at its own place when its scene starts,
// then once a checkInterval loads "Mainscen" as soon as no object tagged "Buyer" is left.

#include "engine/Component.h"
#include "engine/Object.h"

namespace money {

class Makebyer : public engine::Component {
 public:
  engine::Template templateObject;  // what the flow keeps alive while it runs (tagged "Buyer")
  float checkInterval = 1;
  float nextCheckTime = 0;

  void Start() override;
  void Update() override;
};

}  // namespace money
