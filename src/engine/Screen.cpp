/*
 * Holds the logical screen size in two file-local variables shared by every reader.
 */
#include "engine/Screen.h"

namespace engine::Screen {
namespace {
int gWidth = 1080;
int gHeight = 1920;
}  // namespace
int width() {
  return gWidth;
}
int height() {
  return gHeight;
}
void SetResolution(int w, int h) {
  gWidth = w;
  gHeight = h;
}
}  // namespace engine::Screen
