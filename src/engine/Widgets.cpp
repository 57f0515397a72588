/*
 * Clicks, typed text and toggle switches change widget state here and then raise the matching
 * event, so handlers run synchronously inside the call. Text and toggle values raise an event only
 * when they really change. Row layout writes the children's anchoredPosition, from which their
 * screen rectangles are later computed.
 */
#include "engine/Widgets.h"

#include <vector>

#include "engine/GameObject.h"
#include "engine/Input.h"

namespace engine {
namespace {

// Length of the first `limit` code points of UTF-8 text, in bytes.
std::size_t PrefixBytes(const std::string& s, int limit) {
  std::size_t i = 0;
  int count = 0;
  while (i < s.size() && count < limit) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte counts as one, which keeps the loop advancing.
    std::size_t len = c < 0x80         ? 1
                      : (c >> 5) == 6  ? 2
                      : (c >> 4) == 14 ? 3
                      : (c >> 3) == 30 ? 4
                                       : 1;
    i += len;
    ++count;
  }
  // A sequence cut off at the end of the text can carry i past the size.
  return std::min(i, s.size());
}

// The object's name path from its root, as Object::Find reads it.
std::string PathOf(const GameObject* obj) {
  std::string path = obj->name;
  for (const GameObject* p = obj->parent(); p; p = p->parent()) path = p->name + "/" + path;
  return path;
}

}  // namespace

bool Button::Click() {
  if (!CanOperate()) return false;
  Input::NoteClick(PathOf(gameObject()));
  onClick.Invoke();
  return true;
}

void InputField::SetText(const std::string& value) {
  std::string v = characterLimit > 0 ? value.substr(0, PrefixBytes(value, characterLimit)) : value;
  // Compared after cutting, so typing beyond a full field raises no event.
  if (v == text_) return;
  // Stored before the event, so a handler that reads text() gets the new value.
  text_ = v;
  onValueChanged.Invoke(text_);
}

void Toggle::Switch(bool on) {
  if (!group) return SetIsOn(on);
  if (!on) return;  // the group's choice stays until another is chosen
  // The others go off first, so their handlers run before this toggle comes on. Choosing the one
  // already on raises nothing for it.
  for (Toggle* other : group->toggles)
    if (other != this) other->SetIsOn(false);
  SetIsOn(true);
}

void HorizontalLayoutGroup::Layout() {
  RectTransform* self = gameObject()->rectTransform();
  if (!self) return;
  std::vector<RectTransform*> items;
  // Inactive children and those without a RectTransform take up no room in the row.
  for (GameObject* c : gameObject()->children())
    if (c->activeSelf())
      if (RectTransform* rt = c->rectTransform()) items.push_back(rt);
  if (reverseArrangement) std::reverse(items.begin(), items.end());
  float total = 0;
  for (RectTransform* rt : items) total += rt->sizeDelta.x;
  if (!items.empty()) total += spacing * static_cast<float>(items.size() - 1);
  float x = -total / 2;
  for (RectTransform* rt : items) {
    // Widths 100 and 200 with spacing 10 total 310: x starts at -155, and the centres land at -105
    // and 55.
    rt->anchoredPosition = {x + rt->sizeDelta.x / 2, 0};
    x += rt->sizeDelta.x + spacing;
  }
}

}  // namespace engine
