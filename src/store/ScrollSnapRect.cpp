/*
 * Slides a strip of shop pages so that it comes to rest on one of the stops in _pagePositions.
 * Init measures the view and fills the stops; until then SetPage and LerpToPage return without
 * effect and Update ignores the pointer. Update turns pointer movement into OnBeginDrag, OnDrag
 * and OnEndDrag, and OnEndDrag picks a page for LerpToPage, whose glide later Update calls carry
 * out. CurrentPage changes as the glide starts, so the arrows and the buy button already act on
 * the page being approached.
 */
#include "store/ScrollSnapRect.h"

#include <algorithm>
#include <cmath>

#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/Widgets.h"
#include "platform/PreferencesStore.h"
#include "store/BuyButton.h"

namespace store {

float ScrollSnapRect::GetScreenSize(int screenWidth) {
  return screenWidth == 1080 ? 1.25f : screenWidth == 1440 ? 1.19f : 1.3f;
}

void ScrollSnapRect::OnEnable() {
  StartCoroutine(engine::ExecuteAfterDelay(0.2f, [this] { Init(); }));
}

void ScrollSnapRect::Init() {
  wightOffset = GetScreenSize(engine::Screen::width());
  if (!ScrollRectComponent || !ScrollRectComponent->content) return;
  _scrollRectRect = ScrollRectComponent->gameObject()->rectTransform();
  _container = ScrollRectComponent->content->rectTransform();
  _pageCount = static_cast<int32_t>(ScrollRectComponent->content->children().size());
  if (ScrollRectComponent->horizontal == ScrollRectComponent->vertical) {
    engine::Debug::LogWarning(
        "Confusing setting of horizontal/vertical direction. Default set to horizontal.");
    _horizontal = true;
  } else {
    _horizontal = ScrollRectComponent->horizontal;
  }
  _lerp = false;
  SetPagePositions();
  // SetPage jumps without a glide and touches neither captions nor arrows, hence the two calls
  // after it. It clamps the stored number, so BallId 7 in a list of 5 pages shows page 4.
  SetPage(platform::PlayerPrefs::GetInt(BuyButton::BallIdKey, 0));
  BuyButton::RaiseUpdateText();
  SetArrows();
}

void ScrollSnapRect::SetPagePositions() {
  _pagePositions.clear();
  if (!_scrollRectRect || !_container) return;
  const engine::Vector2 view = _scrollRectRect->sizeDelta;
  // Indexed up to _pageCount, which Init counts from this same list; after pages are added or
  // removed, run Init rather than this method alone.
  std::vector<engine::GameObject*> pages = ScrollRectComponent->content->children();
  if (_horizontal) {
    const float w = view.x / wightOffset;
    // The strip is as high as the view (a stretched height in a layout engine).
    _container->sizeDelta = {w * static_cast<float>(_pageCount) + 280, view.y};
    _container->anchoredPosition = {_container->sizeDelta.x / 2, 0};
    _fastSwipeThresholdMaxLimit = w;
    for (int i = 0; i < _pageCount; ++i) {
      // With w = 1000 and 3 pages the strip is 3280 wide, the pages sit at -2680, -1680 and -680,
      // and the stops are 2680, 1680 and 680. Each stop cancels its page's offset, and the stops
      // fall as the page number rises, so the strip moves left for the next page.
      const float x = w / 2 + 100 + w * static_cast<float>(i) - _container->sizeDelta.x;
      if (auto* rt = pages[static_cast<std::size_t>(i)]->rectTransform())
        rt->anchoredPosition = {x, 0};
      _pagePositions.push_back({-x, 0});
    }
  } else {
    const float h = view.y;
    _container->sizeDelta = {view.x, h * static_cast<float>(_pageCount)};
    for (int i = 0; i < _pageCount; ++i) {
      const float y = -(h / 2 + h * static_cast<float>(i) - _container->sizeDelta.y);
      if (auto* rt = pages[static_cast<std::size_t>(i)]->rectTransform())
        rt->anchoredPosition = {0, y};
      _pagePositions.push_back({0, -y});
    }
  }
}

void ScrollSnapRect::SetPage(int page) {
  if (_pagePositions.empty()) return;
  page = std::clamp(page, 0, _pageCount - 1);
  MoveStrip(_pagePositions[static_cast<std::size_t>(page)]);
  CurrentPage = page;
}

void ScrollSnapRect::LerpToPage(int page) {
  if (_pagePositions.empty()) return;
  page = std::clamp(page, 0, _pageCount - 1);
  _lerpTo = _pagePositions[static_cast<std::size_t>(page)];
  _lerp = true;
  CurrentPage = page;
  BuyButton::RaiseUpdateText();
  SetArrows();
}

void ScrollSnapRect::NextScreen() {
  if (CurrentPage < _pageCount - 1) LerpToPage(CurrentPage + 1);
}

void ScrollSnapRect::PreviousScreen() {
  if (CurrentPage > 0) LerpToPage(CurrentPage - 1);
}

void ScrollSnapRect::SetArrows() {
  if (Arrows[0]) Arrows[0]->SetActive(CurrentPage > 0);
  if (Arrows[1]) Arrows[1]->SetActive(CurrentPage < _pageCount - 1);
}

engine::Vector2 ScrollSnapRect::StripPosition() const {
  return _container ? _container->anchoredPosition : engine::Vector2{};
}

void ScrollSnapRect::MoveStrip(engine::Vector2 to) {
  if (_container) _container->anchoredPosition = to;
}

int ScrollSnapRect::NearestPage() const {
  const engine::Vector2 at = StripPosition();
  int best = 0;
  float bestDistance = 0;
  for (std::size_t i = 0; i < _pagePositions.size(); ++i) {
    const engine::Vector2 d = _pagePositions[i] - at;
    const float sq = d.x * d.x + d.y * d.y;
    // Strictly less, so a tie goes to the lower page: with stops 2680 and 1680, a strip at 2180
    // picks the first.
    if (i == 0 || sq < bestDistance) {
      best = static_cast<int>(i);
      bestDistance = sq;
    }
  }
  return best;
}

void ScrollSnapRect::OnBeginDrag() {
  _lerp = false;
  _dragging = false;
}

void ScrollSnapRect::OnDrag(engine::Vector2 delta) {
  const float along = _horizontal ? delta.x : delta.y;
  // Rightward (or upward) heads for the previous page, leftward for the next.
  const bool towardNeighbour =
      (along > 0 && CurrentPage > 0) || (along < 0 && CurrentPage < _pageCount - 1);
  if (towardNeighbour && !_dragging) {
    // Time and start are taken once per drag, at its first move toward an existing neighbour and
    // before the strip moves, so the swipe length includes that move.
    _dragging = true;
    _timeStamp = engine::Time::unscaledTime();
    _startPosition = StripPosition();
  }
  MoveStrip(StripPosition() +
            (_horizontal ? engine::Vector2{delta.x, 0} : engine::Vector2{0, delta.y}));
  if (Buy_Button) Buy_Button->interactable = false;
}

void ScrollSnapRect::OnEndDrag() {
  // _startPosition may date from an earlier drag when _dragging is false; fast tests _dragging
  // first, so d has no effect then. Moving the strip left from 1680 to 1530 in 0.2 s gives d =
  // 150, a fast swipe to the next page when pages are 1000 wide.
  const engine::Vector2 moved = _startPosition - StripPosition();
  const float d = _horizontal ? moved.x : -moved.y;
  const bool fast = _dragging &&
                    engine::Time::unscaledTime() - _timeStamp < fastSwipeThresholdTime &&
                    std::abs(d) > static_cast<float>(fastSwipeThresholdDistance) &&
                    std::abs(d) < _fastSwipeThresholdMaxLimit;
  if (fast) {
    if (d > 0)
      NextScreen();
    else
      PreviousScreen();
    // At the end of the strip a fast swipe glides back to the page it left.
    if (!_lerp) LerpToPage(CurrentPage);
  } else {
    LerpToPage(NearestPage());
  }
  _dragging = false;
  if (Buy_Button) Buy_Button->interactable = true;
}

void ScrollSnapRect::Update() {
  if (_lerp) {
    const engine::Vector2 at = StripPosition();
    // At the default rate a frame of 0.016 s covers 16% of the remaining way; the cap at 1 keeps a
    // frame longer than 0.1 s from overshooting.
    const float t = std::min(decelerationRate * engine::Time::deltaTime(), 1.0f);
    const engine::Vector2 next = at + (_lerpTo - at) * t;
    MoveStrip(next);
    const engine::Vector2 left = _lerpTo - next;
    // Each uncapped step leaves a fraction of the way, so the glide is ended once less than half a
    // unit remains (0.25 is that distance squared).
    if (left.x * left.x + left.y * left.y < 0.25f) {
      MoveStrip(_lerpTo);
      _lerp = false;
      if (ScrollRectComponent) ScrollRectComponent->velocity = {};
    }
  }
  // Drags of the pointer that start over the view.
  if (!_scrollRectRect) return;
  const engine::Vector2 p = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0) && _scrollRectRect->ScreenRect().Contains(p)) {
    // A drag begins with the pointer's first move: a tap (on an arrow, say) is no drag.
    pointerHeld_ = true;
    dragBegun_ = false;
    lastPointer_ = p;
  } else if (pointerHeld_ && engine::Input::GetMouseButton(0)) {
    const engine::Vector2 delta = p - lastPointer_;
    if (delta.x != 0 || delta.y != 0) {
      if (!dragBegun_) OnBeginDrag();
      dragBegun_ = true;
      OnDrag(delta);
    }
    lastPointer_ = p;
  }
  // Not tied to the view's rectangle, so a drag released outside the view still ends.
  if (pointerHeld_ && engine::Input::GetMouseButtonUp(0)) {
    pointerHeld_ = false;
    if (dragBegun_) OnEndDrag();
  }
}

}  // namespace store
