#pragma once
// Scenes made for the desktop tests: "Widgets" (every kind of widget at a known place) and
// "World" (a camera, sprites and a pointer recorder).

#include <map>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace desktop_test {

/// What the widgets of "Widgets" reported: clicks by button name, ended edits, toggle changes.
class Tally : public engine::Component {
 public:
  std::map<std::string, int> clicks;
  std::vector<std::string> endEdits;
  std::vector<bool> toggles;
};

/// Records the engine's pointer as the frames see it.
class PointerLog : public engine::Component {
 public:
  std::vector<engine::Vector2> downs, held, ups;
  void Update() override;
};

void RegisterTestScenes();

}  // namespace desktop_test
