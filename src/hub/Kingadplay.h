#pragma once
// The panel of the king-dunk game opened by advertisements: how many advertisements are required
// and how many were watched.

#include "engine/Component.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace hub {

class Kingadplay : public engine::Component {
 public:
  engine::Text* mustwhatch = nullptr;  // advertisements required
  engine::Text* watchadtxt = nullptr;  // advertisements watched
  engine::Button* watch = nullptr;     // watch an advertisement: usable until enough are watched

  /// Bounds the hub's requirement to 2 (when it is 0) up to 10, and takes it as the hub's
  /// mustwatch.
  void OnEnable() override;
  /// Shows the requirement and the advertisements watched; watch is usable only while fewer than
  /// required are watched.
  void Update() override;
  /// Does nothing.
  void Startadking();
};

}  // namespace hub
