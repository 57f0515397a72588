/*
 * Turns the live runtime's objects into the flat list of items painted for one frame, and finds
 * the widget under a point. Build puts down the background, then the world's sprites, then the
 * widgets, and the list's order is the painting order. ScreenObjects flattens the object trees,
 * working out inherited clip and alpha on the way, and ListWriter turns each entry into items with
 * top-left coordinates. HitTest walks the same entries backwards, so what is painted last is asked
 * first.
 */
#include "shell/desktop/DrawListBuilder.h"

#include <algorithm>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "platform/Settings.h"
#include "platform/text/TextLayout.h"

namespace shell {
namespace {

using engine::Color;
using engine::Rect;

constexpr Color kPlate{0.93f, 0.93f, 0.93f, 1};
constexpr Color kBorder{0.6f, 0.6f, 0.6f, 1};
constexpr Color kFocusBorder{0.2f, 0.45f, 0.9f, 1};
constexpr Color kFieldText{0.1f, 0.1f, 0.1f, 1};
constexpr Color kPlaceholder{0.55f, 0.55f, 0.55f, 1};
constexpr Color kCheck{0.15f, 0.6f, 0.3f, 1};
constexpr float kFieldPadding = 16;
constexpr float kShadowDrop = 8;  // how far below its box a shadow falls
constexpr float kPressDepth = 6;  // how far a held button sinks

// One bullet per character, for password fields.
std::string Mask(const std::string& utf8) {
  std::string out;
  // UTF-8 continuation bytes have 10 as their top bits and are skipped, so a two-byte letter still
  // gives one bullet.
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) out += "\u2022";
  return out;
}

bool HasLatinLetter(const std::string& s) {
  return std::any_of(s.begin(), s.end(),
                     [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); });
}

bool Live(const engine::Component* c) {
  // A destroyed object can still be reached through the lists, so its flag is checked besides the
  // component's own state. Null counts as not live.
  return c && c->isActiveAndEnabled() && !c->gameObject()->destroyed();
}

template <class T>
T* LiveComponent(engine::GameObject* o) {
  // Only the component GetComponent answers is looked at; when that one is disabled the result is
  // null.
  T* c = o->GetComponent<T>();
  return Live(c) ? c : nullptr;
}

// Colour of a widget's own picture: dimmed while pressed, faded when it cannot be operated.
Color Tint(Color c, const engine::Selectable* s, const WidgetLook& look) {
  if (!s) return c;
  // Tested before the pressed state, so a widget that cannot be operated is faded even while it is
  // the pressed one.
  if (!s->interactable) return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a * 0.5f};
  if (s == look.pressed) return {c.r * 0.78f, c.g * 0.78f, c.b * 0.78f, c.a};
  return c;
}

std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  // No clip means no limit, so the result is the other rectangle. Areas that do not meet give size
  // 0, which hides the content: 0 to 100 against 150 to 250 starts at 150 with width max(0, 100 -
  // 150) = 0.
  if (!a) return b;
  float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
  float x1 = std::min(a->x + a->width, b.x + b.width),
        y1 = std::min(a->y + a->height, b.y + b.height);
  return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

void Collect(engine::GameObject* o, std::optional<Rect> clip, float alpha,
             std::vector<ScreenObject>& out) {
  // An inactive or destroyed object takes its whole subtree with it. Parents are listed before
  // their children, so children paint on top.
  if (o->destroyed() || !o->activeInHierarchy()) return;
  // Alpha and clip are passed by value: groups multiply down a branch (0.5 inside 0.5 gives 0.25)
  // and siblings are unaffected.
  if (auto* group = LiveComponent<engine::CanvasGroup>(o)) alpha *= group->alpha;
  if (engine::RectTransform* rt = o->rectTransform()) {
    Rect r = rt->ScreenRect();
    out.push_back({o, r, clip, alpha});
    // Narrowed only after the scrolling view itself was added, so the view keeps the outer clip
    // and its descendants get the smaller one.
    if (LiveComponent<engine::ScrollRect>(o)) clip = Intersect(clip, r);
  }
  for (engine::GameObject* c : o->children()) Collect(c, clip, alpha, out);
}

Color Faded(Color c, float alpha) {
  return {c.r, c.g, c.b, c.a * alpha};
}

// Writes items for one Build call and holds references to its list and look, which must outlive
// it. Widget sets the clip and alpha that Push applies to what follows; before the first Widget
// call there is no clip and alpha is 1, so the background goes out unchanged.
class ListWriter {
 public:
  ListWriter(std::vector<DrawItem>& items, const WidgetLook& look) : items_(items), look_(look) {}

  void Fill(const Rect& box, Color color) {
    DrawItem d;
    d.kind = DrawItem::Kind::Fill;
    d.box = box;
    d.color = color;
    Push(std::move(d));
  }

  void Widget(const ScreenObject& so) {
    clip_ = so.clip;
    alpha_ = so.alpha;
    // A fully faded object paints nothing, though it stays in ScreenObjects, where HitTest can
    // still find it.
    if (alpha_ <= 0) return;
    engine::GameObject* o = so.object;
    auto* selectable = LiveComponent<engine::Selectable>(o);
    Rect box = DrawListBuilder::ToTopLeft(so.rect);
    const bool pressed = selectable && selectable == look_.pressed;
    if (auto* image = LiveComponent<engine::Image>(o)) {
      // The shadow goes while the button is held. Moving the box itself also takes along a field,
      // toggle or text of the same object drawn below; child objects use their own rectangles and
      // stay put.
      if (image->shadow && !pressed) Shadow(box, image->cornerRadius);
      // A held button sinks onto its shadow.
      if (pressed && image->shadow) box.y += kPressDepth;
      DrawItem d;
      d.kind = image->sprite.empty() ? DrawItem::Kind::Fill : DrawItem::Kind::Picture;
      d.box = box;
      d.color = Tint(image->color, selectable, look_);
      d.picture = image->sprite;
      d.fill = engine::Mathf::Clamp01(image->fillAmount);
      d.radius = image->sprite.empty() ? image->cornerRadius : 0;
      Push(std::move(d));
    } else if (auto* b = dynamic_cast<engine::Button*>(selectable)) {
      // A button without a live image gets a plain plate, so that there is something to see.
      Plate(box, kBorder, Tint(kPlate, b, look_));
    }
    // The cast of a null selectable is null, so objects that are no widgets pass through here.
    // Text comes last and lies over the rest.
    if (auto* field = dynamic_cast<engine::InputField*>(selectable)) InputField(*field, box);
    if (auto* toggle = dynamic_cast<engine::Toggle*>(selectable))
      if (!toggle->graphic) Toggle(*toggle, box);
    if (auto* text = LiveComponent<engine::Text>(o)) {
      // Where the text is Persian its digits are too; a Latin word (a name, an address) keeps
      // the digits it has.
      const bool persian = look_.persianDigits && !HasLatinLetter(text->text);
      DrawItem d =
          LabelItem(box, persian ? platform::TextLayout::PersianDigits(text->text) : text->text,
                    text->fontSize, text->color, text->alignment);
      if (text->rightToLeft) d.direction = platform::TextDirection::StoredReversed;
      d.bestFit = text->resizeTextForBestFit;
      // With best fit the two sizes form a range: fontSize carries the upper end and minFontSize
      // the lower.
      if (d.bestFit) d.fontSize = text->maxFontSize;
      d.minFontSize = text->minFontSize;
      d.wordWrap = text->wordWrap;
      Push(std::move(d));
    }
  }

 private:
  // A soft drop shadow: a few widening, fainter copies of the rounded box, offset downward.
  void Shadow(const Rect& box, float radius) {
    for (int i = 0; i < 3; ++i) {
      // The copies grow by 2, 5 and 8 pixels at alpha 0.16, 0.12 and 0.08. Where they overlap they
      // add up, so the shadow is darkest in the middle. A 100 x 40 box at (10, 10) starts with a
      // copy at (8, 16) of 104 x 44.
      const float grow = 2.0f + 3.0f * static_cast<float>(i);
      DrawItem d;
      d.kind = DrawItem::Kind::Fill;
      d.box = {box.x - grow, box.y - grow + kShadowDrop, box.width + 2 * grow,
               box.height + 2 * grow};
      d.color = {0, 0, 0, 0.16f - 0.04f * static_cast<float>(i)};
      d.radius = radius + grow;
      Push(std::move(d));
    }
  }

  void Push(DrawItem d) {
    // Everything ListWriter emits passes through here, so a new kind of item gets its group's
    // alpha and scroll clip only by using Push. The clip is still in engine coordinates and is
    // converted like the boxes.
    d.color = Faded(d.color, alpha_);
    if (clip_) {
      d.clipped = true;
      d.clip = DrawListBuilder::ToTopLeft(*clip_);
    }
    items_.push_back(std::move(d));
  }

  // A rectangle with a 2-pixel border.
  void Plate(const Rect& box, Color border, Color inside) {
    // The border is a full rectangle with the inside painted over it; a box under 4 pixels wide or
    // high gets an inside of size 0.
    Fill(box, border);
    Fill({box.x + 2, box.y + 2, std::max(0.0f, box.width - 4), std::max(0.0f, box.height - 4)},
         inside);
  }

  static DrawItem LabelItem(const Rect& box, std::string text, int size, Color color,
                            engine::TextAnchor a) {
    DrawItem d;
    d.kind = DrawItem::Kind::Label;
    d.box = box;
    d.text = std::move(text);
    d.fontSize = size;
    d.color = color;
    d.alignment = a;
    return d;
  }

  void InputField(const engine::InputField& f, const Rect& box) {
    const bool focused = &f == look_.focused;
    // An image on the same object was already painted as the field's background, so the plate and
    // its focus border are left out.
    if (!LiveComponent<engine::Image>(f.gameObject()))
      Plate(box, focused ? kFocusBorder : kBorder, Tint(engine::Color::white(), &f, look_));
    // Half the field's height, kept within 12 to 48: a height of 60 gives 30, a height of 120
    // gives 48.
    const int size = std::clamp(static_cast<int>(box.height * 0.5f), 12, 48);
    const Rect inner{box.x + kFieldPadding, box.y, std::max(0.0f, box.width - 2 * kFieldPadding),
                     box.height};
    const bool password = f.contentType == engine::InputField::ContentType::Password;
    // An empty field takes its direction from the placeholder. A password never counts as right to
    // left, since only bullets are shown.
    const bool rtl = !password && platform::TextLayout::StartsRightToLeft(
                                      f.text().empty() ? f.placeholder : f.text());
    // While the app speaks Persian every field reads from its right end, and a number shows
    // Persian digits (its text keeps the digits typed).
    const bool persian = look_.persianDigits;
    const auto align =
        rtl || persian ? engine::TextAnchor::MiddleRight : engine::TextAnchor::MiddleLeft;
    const bool number = f.contentType == engine::InputField::ContentType::IntegerNumber ||
                        f.contentType == engine::InputField::ContentType::Decimal;
    std::string shown = password            ? Mask(f.text())
                        : persian && number ? platform::TextLayout::PersianDigits(f.text())
                                            : f.text();
    const bool caret = focused && look_.caretOn && f.CanOperate();
    // The placeholder stays until something is typed, even with focus; the caret then comes from a
    // separate label below.
    if (f.text().empty() && !f.placeholder.empty()) {
      DrawItem p = LabelItem(inner, f.placeholder, size, kPlaceholder, align);
      p.wordWrap = false;
      Push(std::move(p));
    }
    // A focused empty field still needs its item, because the caret is drawn as part of a label.
    if (shown.empty() && !caret) return;
    DrawItem d = LabelItem(inner, std::move(shown), size, kFieldText, align);
    d.wordWrap = false;
    d.caret = caret;
    d.rightToLeft = rtl;
    Push(std::move(d));
  }

  // A check box at the leading (left) end of the toggle's rectangle, filled when on.
  void Toggle(const engine::Toggle& t, const Rect& box) {
    const float side = std::min(box.height, box.width);
    // A 200 x 40 box gives a 40 x 40 square at its left end, with a 20 x 20 mark inset by 10 when
    // on. A box taller than wide gets the square centred vertically.
    const Rect square{box.x, box.y + (box.height - side) / 2, side, side};
    Plate(square, Tint(kBorder, &t, look_), Tint(engine::Color::white(), &t, look_));
    if (t.isOn()) {
      const float inset = side * 0.25f;
      Fill({square.x + inset, square.y + inset, side - 2 * inset, side - 2 * inset},
           Tint(kCheck, &t, look_));
    }
  }

  std::vector<DrawItem>& items_;
  const WidgetLook& look_;
  std::optional<Rect> clip_;
  float alpha_ = 1;
};

// Sprites are pictures even without one (a plain box), so that they can turn.
void WorldSprites(const engine::Camera& cam, std::vector<DrawItem>& items) {
  std::vector<engine::SpriteRenderer*> sprites;
  for (auto& o : engine::Runtime::Current()->objects()) {
    // Objects with a RectTransform belong to the widgets and arrive through ScreenObjects instead.
    if (!o || o->destroyed() || !o->activeInHierarchy() || o->rectTransform()) continue;
    for (auto* s : o->GetComponents<engine::SpriteRenderer>())
      if (Live(s)) sprites.push_back(s);
  }
  // The sort is stable, so sprites of equal order keep the runtime's object order and do not swap
  // places between frames.
  std::stable_sort(sprites.begin(), sprites.end(),
                   [](auto* a, auto* b) { return a->sortingOrder < b->sortingOrder; });
  const float upp = cam.UnitsPerPixel();
  for (auto* s : sprites) {
    engine::Transform& t = s->transform();
    engine::Vector3 scale = t.lossyScale();
    engine::Vector3 centre = cam.WorldToScreenPoint(t.position());
    // World size divided by world units per pixel: a sprite 2 units wide at 0.01 units per pixel
    // is 200 pixels wide. A negative scale mirrors, so the size takes the absolute value and flipX
    // below takes the sign.
    float w = std::abs(s->size.x * scale.x) / upp, h = std::abs(s->size.y * scale.y) / upp;
    DrawItem d;
    d.kind = DrawItem::Kind::Picture;
    d.box = DrawListBuilder::ToTopLeft({centre.x - w / 2, centre.y - h / 2, w, h});
    d.color = s->color;
    d.picture = s->sprite;
    d.angle = -t.eulerAngles().z;  // the engine turns counter-clockwise with y up
    // Two mirrorings cancel out: flipX together with a negative x scale shows the picture
    // unflipped.
    d.flipX = s->flipX != (scale.x < 0);
    items.push_back(std::move(d));
  }
}

}  // namespace

Rect DrawListBuilder::ToTopLeft(const Rect& r) {
  // On a screen 1920 high, a rectangle at y 100 with height 50 gets y = 1920 - 150 = 1770.
  // Applying it twice gives the original back.
  return {r.x, static_cast<float>(engine::Screen::height()) - (r.y + r.height), r.width, r.height};
}

std::vector<ScreenObject> DrawListBuilder::ScreenObjects() {
  // Roots are layers: by their canvas's sorting order, in creation order among equals.
  std::vector<engine::GameObject*> roots = engine::Runtime::Current()->Roots();
  auto order = [](engine::GameObject* o) {
    auto* c = o->GetComponent<engine::Canvas>();
    // A root without a canvas counts as order 0.
    return c ? c->sortingOrder : 0;
  };
  std::stable_sort(roots.begin(), roots.end(),
                   [&](auto* a, auto* b) { return order(a) < order(b); });
  std::vector<ScreenObject> out;
  for (engine::GameObject* root : roots) Collect(root, std::nullopt, 1, out);
  return out;
}

// Takes a point in engine screen coordinates, y up, like the rectangles in ScreenObjects. The
// topmost object that catches the point decides alone, and nothing beneath it is tried.
engine::Selectable* DrawListBuilder::HitTest(engine::Vector2 p) {
  std::vector<ScreenObject> objects = ScreenObjects();
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
    if (!it->rect.Contains(p) || (it->clip && !it->clip->Contains(p))) continue;
    engine::GameObject* o = it->object;
    auto* image = o->GetComponent<engine::Image>();
    // A text with neither an image nor a selectable lets the click through to what lies below.
    bool catches = (image && image->isActiveAndEnabled() && image->raycastTarget) ||
                   o->GetComponent<engine::Selectable>();
    if (!catches) continue;
    // The nearest selectable going upward takes the click, so an icon inside a button presses the
    // button. If that one cannot be operated the answer is null, and ancestors further up are not
    // asked.
    for (engine::GameObject* a = o; a; a = a->parent())
      if (auto* s = a->GetComponent<engine::Selectable>()) return s->CanOperate() ? s : nullptr;
    return nullptr;  // a picture that catches clicks, over nothing that takes them
  }
  return nullptr;
}

std::vector<DrawItem> DrawListBuilder::Build(const WidgetLook& look) {
  std::vector<DrawItem> items;
  ListWriter out(items, look);
  const engine::Camera* cam = engine::Camera::main();
  const Rect screen{0, 0, static_cast<float>(engine::Screen::width()),
                    static_cast<float>(engine::Screen::height())};
  // Has to stay the first item and the only one for the background: DesktopApp::Draw paints the
  // world's meshes right after item 0. Without a camera the screen is black.
  out.Fill(screen, cam ? cam->backgroundColor : engine::Color::black());
  // Sprites go straight into the list that the writer also fills, so calling this between the
  // background and the widgets is what sets their layer.
  if (cam) WorldSprites(*cam, items);
  for (const ScreenObject& so : ScreenObjects()) out.Widget(so);
  return items;
}

}  // namespace shell
