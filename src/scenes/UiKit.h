#pragma once
// The app's design system, on top of the shared widget builders (scenes/Widgets.h): palette,
// type scale, spacing grid, rounded cards with shadows, icons, notices and busy strips, laid
// out on the 1080 x 1920 portrait screen. Every scene builds its screens from these so the app
// looks like one app; game scenes use them for their own panels.
// Positions are offsets of a rectangle's centre from its parent's centre, in pixels, y up.

#include <functional>
#include <initializer_list>
#include <string>

#include "scenes/Design.h"
#include "scenes/Widgets.h"

namespace ui {
class CountUp;
class PanelShade;
}  // namespace ui

namespace scenes::ui {

using engine::GameObject;
using engine::Vector2;

/// The size of a one-line text input, and of a full-width and a compact button.
inline constexpr Vector2 kFieldSize{820, 120};
inline constexpr Vector2 kWideButton{640, 128};
inline constexpr Vector2 kCompactButton{360, 120};
/// The screen.
inline constexpr Vector2 kScreen{1080, 1920};

/// A label by its path under a root, and what it says in English.
struct Caption {
  const char* path;
  const char* english;
};
/// Sets each caption's label under root (where there is one) to its text in the app's language:
/// what screens that outlive scene loads do again when the language changes.
void SayCaptions(GameObject* root, std::initializer_list<Caption> captions);

/// A full-screen root drawing layer with the app's background.
GameObject* Canvas(const std::string& name = "Canvas", int sortingOrder = 0);
/// A full-screen child without a background, to group a page's objects under one name.
GameObject* Group(const std::string& name, GameObject* parent);
/// Hides the object and returns it.
GameObject* Hidden(GameObject* obj);
/// A rounded card with a shadow, in the panel colour (or another); fades in when shown.
GameObject* Card(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                 engine::Color color = colors::kPanel);
/// A picture by resource path.
GameObject* Picture(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                    const std::string& sprite);
enum class IconKind { Gold, Diamond };
/// A square gold-coin or diamond icon of the given side.
GameObject* Icon(const std::string& name, GameObject* parent, Vector2 pos, float side,
                 IconKind kind);
/// A hidden notice over a dimmed backdrop that covers the screen: its message (child
/// "Box/Message") and a "Close" button that runs onClose, or hides the notice when onClose is
/// empty. Showing a notice hides any other notice, and it fades in.
GameObject* Notice(const std::string& name, GameObject* parent, const std::string& message,
                   std::function<void()> onClose = {}, const std::string& closeCaption = "");
/// Gives a notice a second button, inside its box beside its Close button, which moves over to
/// make room; returns the button.
GameObject* NoticeAction(GameObject* notice, const std::string& name, const std::string& caption,
                         std::function<void()> onClick);
/// A hidden one-line message strip (a form's error under its field) with a small "Close"
/// button at its end that runs onClose, or hides the strip when onClose is empty. Strips are
/// not notices: several may show at once.
GameObject* Banner(const std::string& name, GameObject* parent, Vector2 pos, float width,
                   const std::string& message, std::function<void()> onClose = {});
/// A dimmed shade over the screen, shown while any panel added to it shows: make it just before
/// its panels, so that it lies under them and over what they cover.
::ui::PanelShade* Shade(const std::string& name, GameObject* parent);
/// A hidden busy indicator: a dark rounded strip with a caption.
GameObject* Busy(const std::string& name, GameObject* parent, Vector2 pos,
                 const std::string& caption);
/// Makes the label show a number (after caption) that counts up when it rises; returns its
/// counter.
::ui::CountUp* CountsUp(engine::Text* label, const std::string& caption = "");
/// A one-line hint card of how to play, low on the screen (at height y), shown the first time a
/// scene with it opens on this device (preference key) until the first press or a few seconds.
GameObject* FirstTimeHint(GameObject* parent, const std::string& key, const std::string& hint,
                          float y = -560);
/// Lays out root's descendants in the reading order of the app's language: in Persian every
/// horizontal offset is mirrored and left and right text alignments swap, so rows, tables and
/// caption/value pairs built left to right read right to left; in English nothing changes.
void InReadingOrder(GameObject* root);
/// Makes the object play a clip (resource path) each time it is shown: the win and loss
/// panels' sounds.
void SoundOnShow(GameObject* obj, const std::string& clip);

}  // namespace scenes::ui
