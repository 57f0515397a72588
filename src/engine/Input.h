#pragma once
// Pointer and touch input. Shells queue raw pointer events at any time; at the start of each
// frame they become that frame's state. Positions are screen pixels, origin at the lower-left
// corner, y up. The primary pointer also appears as touch 0, as on a phone.

#include <string>
#include <vector>

#include "engine/Math.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

/// Per-runtime input state (see Input for the reads).
struct InputState {
  /// Click: a button was clicked between frames (its path in `path`); it changes no pointer
  /// state, and is kept so that a recorder can replay the click before the same frame.
  enum class EventKind { Down, Move, Up, Click };
  struct Event {
    EventKind kind;
    Vector2 position;
    std::string path;  // Click only: the clicked button's object path from its root
  };
  std::vector<Event> queued;
  /// The events that made this frame's state, in order (what `queued` held at BeginFrame).
  std::vector<Event> frameEvents;
  bool held = false;
  bool downThisFrame = false;
  bool upThisFrame = false;
  bool touchedThisFrame = false;  // down at any moment of this frame
  Vector2 position;
  Vector2 previousPosition;

  /// Turns the queued events into this frame's state.
  void BeginFrame();
};

namespace Input {
/// Queues a press of the primary pointer at a screen point.
void PointerDown(Vector2 screen);
/// Queues a move of the primary pointer.
void PointerMove(Vector2 screen);
/// Queues a release of the primary pointer.
void PointerUp(Vector2 screen);
/// Notes that the button at this object path was clicked by the player between frames (it is
/// kept with the next frame's events); clicks made by code inside a frame are not noted.
void NoteClick(std::string path);

/// True in the frame in which the button went down.
bool GetMouseButtonDown(int button);
/// True in every frame in which the button was down at any moment, including a frame in
/// which it went down and up again.
bool GetMouseButton(int button);
/// True in the frame in which the button came up.
bool GetMouseButtonUp(int button);
/// Last known pointer position in screen pixels.
Vector2 mousePosition();
/// 1 while the primary pointer is down (or went up this frame), else 0.
int touchCount();
/// Touch i of this frame; only touch 0 exists.
Touch GetTouch(int i);
}  // namespace Input

}  // namespace engine
