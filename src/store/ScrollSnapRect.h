#pragma once
// The shop's paged offer list: a strip of pages swiped sideways that always comes to rest on one
// page. A quick swipe moves one page on; any other drag glides to the nearest page. Setting the
// page refreshes the buy button's caption.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

namespace engine {
class ScrollRect;
class Button;
class RectTransform;
}  // namespace engine

namespace store {

class ScrollSnapRect : public engine::Component {
 public:
  std::array<engine::GameObject*, 2> Arrows{};  // previous page, next page
  float fastSwipeThresholdTime = 0.3f;
  int32_t fastSwipeThresholdDistance = 100;
  float decelerationRate = 10;
  float _fastSwipeThresholdMaxLimit = 0;
  engine::ScrollRect* ScrollRectComponent = nullptr;
  engine::Button* Buy_Button = nullptr;
  engine::RectTransform* _scrollRectRect = nullptr;
  engine::RectTransform* _container = nullptr;
  int32_t _pageCount = 0;
  int32_t CurrentPage = 0;
  bool _horizontal = true;
  bool _lerp = false;
  engine::Vector2 _lerpTo;
  std::vector<engine::Vector2> _pagePositions;
  bool _dragging = false;
  float _timeStamp = 0;
  engine::Vector2 _startPosition;
  float wightOffset = 1.3f;

  /// Sets the list up 0.2 s later.
  void OnEnable() override;
  /// The glide, and drags of the pointer over the view.
  void Update() override;

  /// Lays the pages out and shows the skin in use.
  void Init();
  /// The divisor of the view width that gives a page's width, by screen width.
  static float GetScreenSize(int screenWidth);
  void SetPagePositions();
  void SetPage(int page);
  void LerpToPage(int page);
  void NextScreen();
  void PreviousScreen();
  /// The three steps of a drag, in screen points.
  void OnBeginDrag();
  void OnDrag(engine::Vector2 delta);
  void OnEndDrag();

 private:
  int NearestPage() const;
  void SetArrows();
  engine::Vector2 StripPosition() const;
  void MoveStrip(engine::Vector2 to);
  bool pointerHeld_ = false;
  bool dragBegun_ = false;  // the held pointer has moved
  engine::Vector2 lastPointer_;
};

}  // namespace store
