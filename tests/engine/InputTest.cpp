/*
 * Drives the pointer by hand and checks what the button and touch queries report frame by frame.
 * Each test makes its calls between frames and then steps the runtime, so the queries describe the
 * frame just run. Down and up last one frame, while held state stays until the release.
 */
#include <gtest/gtest.h>

#include "engine/Input.h"
#include "engine/Runtime.h"

using engine::Runtime;
namespace Input = engine::Input;

TEST(Input, PressAndReleaseWithinOneFrame) {
  Runtime rt;
  Input::PointerDown({10, 20});
  Input::PointerUp({12, 20});
  rt.Step(0.016);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), (engine::Vector2{12, 20}));
  EXPECT_EQ(Input::touchCount(), 1);
  // The touch reports Began although the release came before the same Step, and after the next
  // Step no touch is left.
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Began);
  rt.Step(0.016);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST(Input, HoldMoveAndReleaseAcrossFrames) {
  Runtime rt;
  Input::PointerDown({100, 100});
  rt.Step(0.016);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  rt.Step(0.016);
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
  Input::PointerMove({90, 80});
  rt.Step(0.016);
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Moved);
  // {90, 80} less the press at {100, 100} gives {-10, -20}.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (engine::Vector2{-10, -20}));
  Input::PointerUp({90, 80});
  rt.Step(0.016);
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The frame that reports the release still counts as held.
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Ended);
  EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST(Input, AButtonsClickLeavesThePointerWhereItIs) {
  Runtime rt;
  Input::PointerDown({300, 400});
  rt.Step(0.016);
  Input::NoteClick("Canvas/Next");
  rt.Step(0.016);
  EXPECT_EQ(Input::mousePosition(), (engine::Vector2{300, 400}));
  EXPECT_EQ(Input::GetTouch(0).phase, engine::TouchPhase::Stationary);
  EXPECT_TRUE(Input::GetMouseButton(0));
}
