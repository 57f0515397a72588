/*
 * Turns raw pointer events into per-frame state. The Pointer functions and NoteClick append to the
 * current runtime's queue; Runtime::Step calls BeginFrame to fold that queue into flags and
 * positions, which the mouse and touch reads then return for the rest of the frame.
 */
#include "engine/Input.h"

#include <utility>

#include "engine/Runtime.h"

namespace engine {

void InputState::BeginFrame() {
  downThisFrame = upThisFrame = false;
  // A pointer held from an earlier frame counts as touched even if this frame releases it, so
  // touchCount() is still 1 when the phase is Ended.
  touchedThisFrame = held;
  previousPosition = position;
  for (const Event& e : queued) {
    // A button's click is no pointer event: it leaves the pointer where it is.
    if (e.kind != EventKind::Click) position = e.position;
    switch (e.kind) {
      case EventKind::Down:
        // Down then Up in one frame sets both flags and leaves held false; a repeated Down while
        // held does not set downThisFrame.
        if (!held) downThisFrame = true;
        held = true;
        touchedThisFrame = true;
        break;
      case EventKind::Up:
        if (held) upThisFrame = true;
        held = false;
        break;
      case EventKind::Move:
      case EventKind::Click:
        break;
    }
  }
  // The swap keeps this frame's events for the frame listeners; clear() then drops the previous
  // frame's.
  frameEvents.swap(queued);
  queued.clear();
}

namespace Input {
namespace {
InputState& state() {
  return Runtime::Current()->input();
}
}  // namespace

void PointerDown(Vector2 p) {
  state().queued.push_back({InputState::EventKind::Down, p});
}
void PointerMove(Vector2 p) {
  state().queued.push_back({InputState::EventKind::Move, p});
}
void PointerUp(Vector2 p) {
  state().queued.push_back({InputState::EventKind::Up, p});
}

void NoteClick(std::string path) {
  Runtime* rt = Runtime::Current();
  if (!rt || rt->stepping()) return;
  rt->input().queued.push_back({InputState::EventKind::Click, {}, std::move(path)});
}

bool GetMouseButtonDown(int button) {
  return button == 0 && state().downThisFrame;
}
bool GetMouseButton(int button) {
  return button == 0 && state().touchedThisFrame;
}
bool GetMouseButtonUp(int button) {
  return button == 0 && state().upThisFrame;
}
Vector2 mousePosition() {
  return state().position;
}

int touchCount() {
  const InputState& s = state();
  return s.touchedThisFrame ? 1 : 0;
}

Touch GetTouch(int) {
  const InputState& s = state();
  Touch t;
  t.position = s.position;
  t.deltaPosition = s.position - s.previousPosition;
  // Began wins over Ended when both flags are set.
  if (s.downThisFrame)
    t.phase = TouchPhase::Began;
  else if (s.upThisFrame)
    t.phase = TouchPhase::Ended;
  else if (t.deltaPosition == Vector2{})
    t.phase = TouchPhase::Stationary;
  else
    t.phase = TouchPhase::Moved;
  return t;
}
}  // namespace Input

}  // namespace engine
