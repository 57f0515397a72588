#pragma once
// The logical screen the app lays its widgets out on, in pixels.

namespace engine::Screen {
/// Logical width in pixels (1080 until set).
int width();
/// Logical height in pixels (1920 until set).
int height();
/// Sets the logical resolution; widgets and pointer positions use it from the next read.
void SetResolution(int width, int height);
}  // namespace engine::Screen
