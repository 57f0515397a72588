/*
 * Builds the app's styled screen parts by adding images, fades and other components to the plain
 * panels, labels and buttons of the widget builders. Larger parts are made from smaller ones: a
 * notice is a hidden shade holding a card, and NoticeAction later finds the Close button of that
 * notice by its name. Captions and positions are fixed while building, so two functions work on
 * finished trees instead: SayCaptions writes the labels again after a language change, and
 * InReadingOrder flips the layout in place.
 */
#include "scenes/UiKit.h"

#include "engine/AudioSource.h"
#include "ui/CountUp.h"
#include "ui/FadeIn.h"
#include "ui/FirstTimeHint.h"
#include "ui/OneNotice.h"
#include "ui/PanelShade.h"
#include "ui/Texts.h"

namespace scenes::ui {

GameObject* Canvas(const std::string& name, int sortingOrder) {
  GameObject* canvas = Panel(name, nullptr, {0, 0}, kScreen, engine::Color::white());
  auto* image = canvas->GetComponent<engine::Image>();
  image->sprite = "UI/background";
  // The background fills the screen and is only decoration, so it stays out of pointer hit tests.
  image->raycastTarget = false;
  canvas->AddComponent<engine::Canvas>()->sortingOrder = sortingOrder;
  return canvas;
}

GameObject* Group(const std::string& name, GameObject* parent) {
  return GameObject::CreateUI(name, parent, {0, 0}, kScreen);
}

// The English text is what Say translates from. A path without an object, or an object without a
// Text, is skipped silently, so one list can serve screens that lack some of the labels.
void SayCaptions(GameObject* root, std::initializer_list<Caption> captions) {
  for (const Caption& c : captions)
    if (GameObject* o = root->FindChild(c.path))
      if (auto* label = o->GetComponent<engine::Text>()) label->text = ::ui::Say(c.english);
}

GameObject* Hidden(GameObject* obj) {
  obj->SetActive(false);
  return obj;
}

GameObject* Card(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                 engine::Color color) {
  GameObject* card = Panel(name, parent, pos, size, color);
  auto* image = card->GetComponent<engine::Image>();
  image->cornerRadius = space::kCardRadius;
  image->shadow = true;
  card->AddComponent<::ui::FadeIn>();
  return card;
}

GameObject* Picture(const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
                    const std::string& sprite) {
  GameObject* obj = GameObject::CreateUI(name, parent, pos, size);
  obj->AddComponent<engine::Image>()->sprite = sprite;
  return obj;
}

GameObject* Icon(const std::string& name, GameObject* parent, Vector2 pos, float side,
                 IconKind kind) {
  GameObject* icon =
      Picture(name, parent, pos, {side, side}, kind == IconKind::Gold ? "UI/gold" : "UI/diamond");
  // An icon laid over a button must not take the press meant for the button.
  icon->GetComponent<engine::Image>()->raycastTarget = false;
  return icon;
}

// The shade is hidden before OneNotice and FadeIn are added, so building a notice does not count
// as showing it. Close is a child of the shade, not of the box, and NoticeAction relies on that.
// It still lies inside the box: the box spans y -280 to 360, the message -60 to 320 and the button
// -230 to -110.
GameObject* Notice(const std::string& name, GameObject* parent, const std::string& message,
                   std::function<void()> onClose, const std::string& closeCaption) {
  GameObject* shade = Hidden(Panel(name, parent, {0, 0}, kScreen, colors::kShade));
  shade->AddComponent<::ui::OneNotice>();
  shade->AddComponent<::ui::FadeIn>();
  GameObject* box = Card("Box", shade, {0, 40}, {920, 640});
  Label("Message", box, {0, 90}, {840, 380}, message, type::kBody)->wordWrap = true;
  if (!onClose) onClose = [shade] { shade->SetActive(false); };
  MakeButton("Close", shade, {0, -170}, kCompactButton,
             closeCaption.empty() ? ::ui::Say("OK") : closeCaption, std::move(onClose));
  return shade;
}

::ui::PanelShade* Shade(const std::string& name, GameObject* parent) {
  GameObject* shade = Panel(name, parent, {0, 0}, kScreen, colors::kShade);
  // Only the Image is switched off, not the object: nothing is dimmed at first, while the
  // PanelShade component sits on an active object.
  shade->GetComponent<engine::Image>()->SetEnabled(false);
  return shade->AddComponent<::ui::PanelShade>();
}

// The notice must have a child named "Close", as Notice makes it. Each button's inner edge ends up
// kGap from the middle, so two gaps lie between them. The offsets are set, not added to, so a
// second call would put its button on top of the first one.
GameObject* NoticeAction(GameObject* notice, const std::string& name, const std::string& caption,
                         std::function<void()> onClick) {
  engine::RectTransform* close = notice->FindChild("Close")->rectTransform();
  const float shift = kCompactButton.x / 2 + space::kGap;
  close->anchoredPosition.x = -shift;
  return MakeButton(name, notice, {shift, close->anchoredPosition.y}, kCompactButton, caption,
                    std::move(onClick));
}

GameObject* Banner(const std::string& name, GameObject* parent, Vector2 pos, float width,
                   const std::string& message, std::function<void()> onClose) {
  constexpr float kHeight = 72;
  GameObject* strip = Hidden(Card(name, parent, pos, {width, kHeight}, colors::kDanger));
  // The label leaves the last kHeight pixels of the strip to the Close button. With a width of 820
  // the button's square is x 338 to 410, and the label, centred at -36, ends half a gap before
  // 338.
  auto* text =
      Label("Message", strip, {-(kHeight / 2), 0},
            {width - kHeight - space::kGap, kHeight - space::kUnit}, message, type::kCaption);
  // A long message shrinks to stay inside the strip, but not below the smallest readable size of
  // the type scale.
  text->resizeTextForBestFit = true;
  text->minFontSize = type::kMinimum;
  if (!onClose) onClose = [strip] { strip->SetActive(false); };
  MakeButton("Close", strip, {width / 2 - kHeight / 2, 0},
             {kHeight - space::kUnit, kHeight - space::kUnit}, "×", std::move(onClose),
             ButtonStyle::Secondary);
  return strip;
}

GameObject* Busy(const std::string& name, GameObject* parent, Vector2 pos,
                 const std::string& caption) {
  GameObject* strip = Hidden(Card(name, parent, pos, {640, 144}, colors::kRaised));
  Label("Text", strip, {0, 0}, {600, 120}, caption, type::kBody);
  return strip;
}

::ui::CountUp* CountsUp(engine::Text* label, const std::string& caption) {
  auto* count = label->gameObject()->AddComponent<::ui::CountUp>();
  count->label = label;
  count->caption = caption;
  return count;
}

// An object that was already active is switched back on at the end, which counts as a showing and
// so plays the clip.
void SoundOnShow(GameObject* obj, const std::string& clip) {
  // This is the object's own flag, so one under a hidden parent is restored as it was set, not as
  // it appears.
  const bool shown = obj->activeSelf();
  obj->SetActive(false);  // set up before it is first enabled, so the first showing sounds too
  auto* source = obj->AddComponent<engine::AudioSource>();
  source->clip = clip;
  source->playOnAwake = true;
  obj->SetActive(shown);
}

GameObject* FirstTimeHint(GameObject* parent, const std::string& key, const std::string& hint,
                          float y) {
  GameObject* card = Card("Hint", parent, {0, y}, {960, 120}, colors::kRaised);
  // The card may lie over the play area, so it takes no pointer hits itself.
  card->GetComponent<engine::Image>()->raycastTarget = false;
  engine::Text* text = Label("Text", card, {0, 0}, {920, 110}, hint, type::kBody, colors::kText);
  text->resizeTextForBestFit = true;
  text->minFontSize = type::kMinimum;
  card->AddComponent<::ui::FirstTimeHint>()->key = key;
  return card;
}

namespace {

// Anchors without a left or right side, such as the centred ones, come back unchanged. Applying it
// twice gives the first anchor again.
engine::TextAnchor Mirrored(engine::TextAnchor a) {
  using engine::TextAnchor;
  switch (a) {
    case TextAnchor::UpperLeft:
      return TextAnchor::UpperRight;
    case TextAnchor::UpperRight:
      return TextAnchor::UpperLeft;
    case TextAnchor::MiddleLeft:
      return TextAnchor::MiddleRight;
    case TextAnchor::MiddleRight:
      return TextAnchor::MiddleLeft;
    case TextAnchor::LowerLeft:
      return TextAnchor::LowerRight;
    case TextAnchor::LowerRight:
      return TextAnchor::LowerLeft;
    default:
      return a;
  }
}

// Offsets are relative to the parent's centre, so negating x at every level mirrors the whole
// tree. A child at 200 in a parent at -100 sits at 100 from the root, and afterwards at -200 in a
// parent at 100, which is -100. The object passed in does not move itself, and a child without a
// RectTransform is still searched for descendants.
void Mirror(GameObject* obj) {
  for (GameObject* child : obj->children()) {
    if (engine::RectTransform* rt = child->rectTransform())
      rt->anchoredPosition.x = -rt->anchoredPosition.x;
    if (auto* label = child->GetComponent<engine::Text>())
      label->alignment = Mirrored(label->alignment);
    Mirror(child);
  }
}

}  // namespace

// Call it once, when the tree is complete: nothing records the flip, so a second call undoes it,
// and children added later keep their left-to-right places.
void InReadingOrder(GameObject* root) {
  if (::ui::CurrentLanguage() == ::ui::Language::Persian) Mirror(root);
}

}  // namespace scenes::ui
