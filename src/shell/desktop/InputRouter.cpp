/*
 * Turns SDL events into engine pointer input, widget clicks, text edits and scrolling. Handle
 * sends each event to one private step. Press remembers the widget under the pointer, and Release
 * acts on it only if a second hit test finds the same one, which is also how a field gains focus.
 * Typing and Backspace then edit the focused field, and Look reads the same held, focus and caret
 * state for drawing. A current engine runtime must exist, because the caret is timed by its clock.
 */
#include "shell/desktop/InputRouter.h"

#include <SDL.h>
#include <unicode/utf8.h>

#include <cmath>

#include "engine/Input.h"
#include "engine/Runtime.h"
#include "platform/Clipboard.h"
#include "shell/desktop/DesktopWindow.h"
#include "ui/Texts.h"

namespace shell {
namespace {

constexpr float kWheelStep = 120;  // screen pixels per wheel notch

double Now() {
  return engine::Runtime::Current()->clock().unscaledTime;
}

bool IsDigit(UChar32 c) {
  return (c >= '0' && c <= '9') || (c >= 0x660 && c <= 0x669) || (c >= 0x6F0 && c <= 0x6F9);
}

// What a field of this content type takes of the typed text, appended to what it holds.
std::string Accept(const engine::InputField& f, const std::string& typed) {
  using CT = engine::InputField::ContentType;
  // Both the stored text and what this call has accepted so far are checked, so a paste obeys the
  // same limits as single keys. A Decimal field holding "12" that is given "3.4.5" takes "3.45",
  // and given "-3" it takes only "3".
  std::string out, current = f.text();
  const int32_t n = static_cast<int32_t>(typed.size());
  for (int32_t i = 0; i < n;) {
    const int32_t start = i;
    UChar32 c;
    U8_NEXT(reinterpret_cast<const uint8_t*>(typed.data()), i, n, c);
    if (c < 0x20 || c == 0x7F) continue;  // malformed bytes, line breaks, controls: one line only
    bool ok = true;
    const bool first = current.empty() && out.empty();
    if (f.contentType == CT::IntegerNumber) ok = IsDigit(c) || (c == '-' && first);
    if (f.contentType == CT::Decimal)
      ok = IsDigit(c) || (c == '-' && first) ||
           (c == '.' && current.find('.') == std::string::npos &&
            out.find('.') == std::string::npos);
    // Copies the character's original bytes, from its start to where U8_NEXT left i, so digits of
    // other scripts are stored as typed.
    if (ok) out.append(typed, static_cast<std::size_t>(start), static_cast<std::size_t>(i - start));
  }
  return out;
}

}  // namespace

InputRouter::InputRouter(const DesktopWindow& window) : window_(window) {}

// Operability is checked on every call, so a field that stops being operable gets no more typing
// even while focused_ still points to it.
engine::InputField* InputRouter::focused() const {
  engine::InputField* f = focused_.get();
  return f && f->CanOperate() ? f : nullptr;
}

WidgetLook InputRouter::Look() const {
  WidgetLook look;
  look.pressed = held_ ? pressed_.get() : nullptr;
  look.focused = focused();
  // The caret blinks with a period of one second: 2.3 s after caretSince_ it shows, at 2.7 s it
  // does not. Resetting caretSince_ on focus or an edit makes it visible at once.
  look.caretOn = std::fmod(Now() - caretSince_, 1.0) < 0.5;
  look.persianDigits = ui::CurrentLanguage() == ui::Language::Persian;
  return look;
}

engine::Selectable* InputRouter::HitTest(engine::Vector2 p) {
  return DrawListBuilder::HitTest(p);
}

bool InputRouter::Handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.button == SDL_BUTTON_LEFT) Press(window_.ToScreen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.button == SDL_BUTTON_LEFT) Release(window_.ToScreen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      pointer_ = window_.ToScreen(e.motion.x, e.motion.y);
      engine::Input::PointerMove(pointer_);
      break;
    case SDL_MOUSEWHEEL:
      // The wheel acts at the last pointer position stored by a move, press or release.
      Scroll(pointer_, static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
      break;
    case SDL_TEXTINPUT:
      Type(e.text.text);
      break;
    case SDL_KEYDOWN:
      if (!focused()) break;
      if (e.key.keysym.sym == SDLK_BACKSPACE) {
        Backspace();
      } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
        // The field is fetched before the focus is dropped, since focused() returns null
        // afterwards.
        engine::InputField* f = focused();
        Focus(nullptr);
        f->EndEdit();
      } else if (e.key.keysym.sym == SDLK_v && (e.key.keysym.mod & KMOD_CTRL)) {
        if (std::string clip = platform::Clipboard::GetText(); !clip.empty()) Type(clip);
      }
      break;
    default:
      break;
  }
  return true;
}

void InputRouter::Press(engine::Vector2 p) {
  // Returning before held_ is set makes Release ignore the matching button-up too.
  if (!DesktopWindow::OnScreen(p)) return;  // the bars beside the canvas are not the game
  pointer_ = p;
  held_ = true;
  engine::Input::PointerDown(p);
  pressed_ = HitTest(p);
  engine::InputField* f = focused();
  if (f && pressed_.get() != f) {
    Focus(nullptr);
    f->EndEdit();
  }
}

void InputRouter::Release(engine::Vector2 p) {
  if (!held_) return;
  pointer_ = p;
  held_ = false;
  engine::Input::PointerUp(p);
  engine::Selectable* target = pressed_.get();
  pressed_ = nullptr;
  // Sliding off the widget before letting go cancels the click.
  if (!target || HitTest(p) != target) return;
  if (auto* b = dynamic_cast<engine::Button*>(target)) {
    b->Click();
  } else if (auto* t = dynamic_cast<engine::Toggle*>(target)) {
    t->Switch(!t->isOn());
  } else if (auto* f = dynamic_cast<engine::InputField*>(target)) {
    Focus(f);
  }
}

void InputRouter::Focus(engine::InputField* field) {
  // Clicking the field that already has focus leaves the caret phase and SDL's text input as they
  // are.
  if (field == focused_.get()) return;
  focused_ = field;
  caretSince_ = Now();
  if (field)
    SDL_StartTextInput();
  else
    SDL_StopTextInput();
}

void InputRouter::Type(const std::string& utf8) {
  engine::InputField* f = focused();
  if (!f) return;
  std::string accepted = Accept(*f, utf8);
  if (accepted.empty()) return;
  f->SetText(f->text() + accepted);
  caretSince_ = Now();
}

void InputRouter::Backspace() {
  engine::InputField* f = focused();
  if (!f || f->text().empty()) return;
  std::string t = f->text();
  // Removes one whole code point: for bytes 61 C3 A9, end steps back from A9 to C3 and the erase
  // leaves 61.
  std::size_t end = t.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(t[end]) & 0xC0) == 0x80) --end;  // to the lead byte
  t.erase(end);
  f->SetText(t);
  caretSince_ = Now();
}

void InputRouter::Scroll(engine::Vector2 p, float dx, float dy) {
  std::vector<ScreenObject> objects = DrawListBuilder::ScreenObjects();
  // Walks from the top-most object down, and only the first usable view under the pointer scrolls.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    auto* view = it->object->GetComponent<engine::ScrollRect>();
    if (!view || !view->isActiveAndEnabled() || !view->content || !it->rect.Contains(p)) continue;
    engine::RectTransform* content = view->content->rectTransform();
    if (!content) return;
    // The content's centre may move by half of how much larger than the view it is; at one end
    // the normalized position is 0 (bottom, left), at the other 1.
    auto move = [](float& position, float& normalized, float contentSize, float viewSize,
                   float by) {
      // With content 1000 high in a view of 600, slack is 400 and the position stays within -200
      // to 200. One notch up from 0 gives -120 and a normalized 0.5 + 120/400 = 0.8. Content that
      // fits is held at 0, which also avoids dividing by zero.
      float slack = std::max(0.0f, contentSize - viewSize);
      position = std::clamp(position + by, -slack / 2, slack / 2);
      normalized = slack > 0 ? 0.5f - position / slack : 0;
    };
    if (view->vertical)
      move(content->anchoredPosition.y, view->normalizedPosition.y, content->sizeDelta.y,
           it->rect.height, -dy * kWheelStep);
    if (view->horizontal)
      move(content->anchoredPosition.x, view->normalizedPosition.x, content->sizeDelta.x,
           it->rect.width, -dx * kWheelStep);
    return;
  }
}

}  // namespace shell
