#pragma once
// The overlay canvas every scene carries: busy message, net-out panel, music and the
// connection watch. Only the first one built survives; the copies of later scenes remove
// themselves.

namespace engine {
class GameObject;
}

namespace scenes {

/// Builds the overlay canvas into the scene being built and returns its root.
engine::GameObject* BuildOverlayCanvas();
/// Writes the overlay's busy message, its try-again button, the net-out panel's text and the
/// bookings notice's button under root in the app's language (again after the language changed).
void SayOverlayTexts(engine::GameObject* root);

}  // namespace scenes
