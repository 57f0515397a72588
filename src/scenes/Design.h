#pragma once
// The design tokens every screen is drawn with: palette, type scale, spacing grid.

#include "engine/Math.h"

namespace scenes::ui {

/// The palette: a deep indigo night with gold for what the player stakes and wins.
namespace colors {
inline constexpr engine::Color kBackground{0.09f, 0.10f, 0.20f, 1};
/// Cards and panels, and the raised rows inside them.
inline constexpr engine::Color kPanel{0.17f, 0.19f, 0.36f, 1};
inline constexpr engine::Color kRaised{0.23f, 0.25f, 0.46f, 1};
/// Buttons: the main action, a second choice, a destructive or losing one.
inline constexpr engine::Color kPrimary{0.96f, 0.72f, 0.13f, 1};
inline constexpr engine::Color kSecondary{0.18f, 0.72f, 0.66f, 1};
inline constexpr engine::Color kDanger{0.90f, 0.30f, 0.32f, 1};
/// Text on the dark surfaces, quieter text, text on the bright buttons.
inline constexpr engine::Color kText{0.96f, 0.95f, 1.0f, 1};
inline constexpr engine::Color kTextMuted{0.72f, 0.71f, 0.86f, 1};
inline constexpr engine::Color kTextOnBright{0.13f, 0.09f, 0.02f, 1};
/// Figures of gold, and of a win.
inline constexpr engine::Color kGold{1.0f, 0.80f, 0.25f, 1};
inline constexpr engine::Color kWin{0.45f, 0.90f, 0.55f, 1};
/// The dimmed backdrop under notices.
inline constexpr engine::Color kShade{0.02f, 0.02f, 0.06f, 0.72f};
}  // namespace colors

/// The type scale in logical pixels. Nothing a player must read is under kMinimum; kFine is for
/// fine print only (a label named "FinePrint", which the layout check lets through).
namespace type {
inline constexpr int kFigure = 120;  // the stake and other headline numbers
inline constexpr int kTitle = 72;
inline constexpr int kHeading = 56;
inline constexpr int kBody = 44;
inline constexpr int kCaption = 36;
inline constexpr int kMinimum = 32;
inline constexpr int kFine = 26;
}  // namespace type

/// The spacing grid: every gap and margin is a multiple of kUnit.
namespace space {
inline constexpr float kUnit = 8;
inline constexpr float kGap = 3 * kUnit;
inline constexpr float kMargin = 6 * kUnit;
/// Corner radii of buttons and of cards.
inline constexpr float kButtonRadius = 4 * kUnit;
inline constexpr float kCardRadius = 5 * kUnit;
}  // namespace space

}  // namespace scenes::ui
