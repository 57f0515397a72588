/*
 * Opens an SDL window with its renderer and fits a frame of the logical screen's proportions into
 * it. A frame runs from BeginFrame, which sets target and scale, through the caller's drawing to
 * Present. When frames are kept, drawing lands in a texture that Present copies to the window and
 * that ReadFrame and SavePng read back. Drawing and both pointer conversions share the arithmetic
 * in Fit, so a click maps onto what is shown there. BeginFrame and Present work in renderer output
 * pixels, the pointer functions in window coordinates; the two can differ on a high-density
 * display.
 */
#include "shell/desktop/DesktopWindow.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/Screen.h"
#include "platform/Clipboard.h"

namespace shell {
namespace {

constexpr int kHiddenWidth = 540, kHiddenHeight = 960;

// A portrait window nine tenths as tall as the usable part of the display.
void DefaultSize(int& w, int& h) {
  SDL_Rect usable;
  int height = kHiddenHeight;
  // Without a usable answer from display 0 the height stays 960. A usable height of 1000 gives
  // 900, and with a 1080 x 1920 screen a width of 900 * 1080 / 1920 = 506; dividing first would
  // truncate the ratio to 0.
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 200) height = usable.h * 9 / 10;
  h = height;
  w = height * engine::Screen::width() / engine::Screen::height();
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const Options& options, std::string& error) {
  // A shown window needs a display. Without one SDL would quietly fall back to its invisible
  // offscreen driver; a driver named in SDL_VIDEODRIVER (KMSDRM on a console, say) is honoured.
  const bool driverChosen = std::getenv("SDL_VIDEODRIVER") != nullptr;
  if (!options.hidden && !driverChosen && !std::getenv("DISPLAY") &&
      !std::getenv("WAYLAND_DISPLAY")) {
    error = "DISPLAY and WAYLAND_DISPLAY are not set";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL answers null while no driver is active, and a std::string must not be built from null.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // A display variable can be set and still lead nowhere, so the driver SDL ended up with is
  // checked too. No window object exists yet, so the subsystem is shut down by hand here.
  if (!options.hidden && !driverChosen && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "the display could not be reached";
    return nullptr;
  }
  // From here on the destructor undoes a failed opening: it skips the handles still null and quits
  // the video subsystem. The error text is copied before that happens.
  std::unique_ptr<DesktopWindow> w(new DesktopWindow());
  int width = options.width, height = options.height;
  // One missing dimension discards both, so the proportions never mix a given side with a default
  // one.
  if (width <= 0 || height <= 0) {
    if (options.hidden) {
      width = kHiddenWidth;
      height = kHiddenHeight;
    } else {
      DefaultSize(width, height);
    }
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
#ifdef __EMSCRIPTEN__
  // The canvas draws at the device's pixels (its CSS size times devicePixelRatio), not blurred up.
  flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  w->window_ = SDL_CreateWindow("Corvex", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                height, flags);
  if (!w->window_) {
    error = SDL_GetError();
    return nullptr;
  }
  w->keepFrames_ = options.keepFrames;
  SDL_SetWindowMinimumSize(w->window_, 180, 320);
  // SDL reads this hint when a texture is created, so it has to be set before the first one is.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  w->renderer_ =
      SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  // The software renderer is the fallback when no accelerated one with render targets is
  // available.
  if (!w->renderer_) w->renderer_ = SDL_CreateRenderer(w->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!w->renderer_) {
    error = SDL_GetError();
    return nullptr;
  }
  // SDL's clipboard (which keeps its own text where the video driver has none).
  platform::Clipboard::Install([](const std::string& text) { SDL_SetClipboardText(text.c_str()); },
                               [] {
                                 std::string text;
                                 if (char* clip = SDL_GetClipboardText()) {
                                   text = clip;
                                   // SDL hands out a copy that the caller must release with
                                   // SDL_free.
                                   SDL_free(clip);
                                 }
                                 return text;
                               });
  return w;
}

DesktopWindow::~DesktopWindow() {
  // The installed functions call SDL, so empty ones replace them before video shuts down. Then the
  // order is texture, renderer, window, since each belongs to the next.
  platform::Clipboard::Install({}, {});
  if (frame_) SDL_DestroyTexture(frame_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// The output size is asked for on every frame, so a resize takes effect at the next one.
float DesktopWindow::BeginFrame() {
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  float x, y, scale;
  Fit(ow, oh, x, y, scale);
  // At least one pixel each way, so that a tiny output never asks for an empty texture or
  // viewport.
  const int w = std::max(1, static_cast<int>(
                                std::lround(static_cast<float>(engine::Screen::width()) * scale))),
            h = std::max(1, static_cast<int>(
                                std::lround(static_cast<float>(engine::Screen::height()) * scale)));
  frameWidth_ = w;
  frameHeight_ = h;
  if (keepFrames_) {
    int tw = 0, th = 0;
    if (frame_) SDL_QueryTexture(frame_, nullptr, nullptr, &tw, &th);
    if (!frame_ || tw != w || th != h) {
      if (frame_) SDL_DestroyTexture(frame_);
      frame_ =
          SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
      // Shown one to one, so the window copy needs neither blending nor filtering.
      if (frame_) SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
    }
    // Present leaves the window as the target, so the texture is selected anew each frame. The
    // scale is set afterwards because switching targets changes it.
    SDL_SetRenderTarget(renderer_, frame_);
  } else {
    ClearWindow();
    // SDL takes the viewport in units of the current scale, so it is set while ClearWindow's scale
    // of 1 still holds.
    SDL_Rect frame{(ow - w) / 2, (oh - h) / 2, w, h};
    SDL_RenderSetViewport(renderer_, &frame);
  }
  // One scale for both axes, so that a whole logical step is the same number of pixels either
  // way (the frame's size is that scale's, rounded).
  SDL_RenderSetScale(renderer_, scale, scale);
  return scale;
}

void DesktopWindow::Fit(int w, int h, float& x, float& y, float& scale) {
  const float sw = static_cast<float>(engine::Screen::width()),
              sh = static_cast<float>(engine::Screen::height());
  // The smaller ratio wins, so the whole screen fits. For a 1080 x 1920 screen in 1200 x 960 the
  // scale is min(1.11, 0.5) = 0.5, which leaves x = (1200 - 540) / 2 = 330 and y = 0.
  scale = std::min(static_cast<float>(w) / sw, static_cast<float>(h) / sh);
  x = (static_cast<float>(w) - sw * scale) / 2;
  y = (static_cast<float>(h) - sh * scale) / 2;
}

void DesktopWindow::ClearWindow() {
  // The target comes first, since viewport and scale apply to the current one. Callers rely on the
  // plain output pixels this leaves behind.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_RenderSetScale(renderer_, 1, 1);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
}

void DesktopWindow::Present() {
  if (frame_) {
    ClearWindow();
    int ow = 0, oh = 0;
    // The window may have changed size since BeginFrame; the frame keeps its own size and is only
    // centred again.
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    SDL_Rect dst{(ow - frameWidth_) / 2, (oh - frameHeight_) / 2, frameWidth_, frameHeight_};
    SDL_RenderCopy(renderer_, frame_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

void DesktopWindow::Finish() {
  Uint32 pixel = 0;
  SDL_Rect one{0, 0, 1, 1};
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  // With no kept frame this is null, which selects the window itself.
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
  SDL_SetRenderTarget(renderer_, previous);
}

engine::Vector2 DesktopWindow::ToScreen(int windowX, int windowY) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  float x, y, scale;
  // Mouse events come in window coordinates, hence the window's size and not the renderer's. With
  // a 1080 x 1920 screen in a 540 x 960 window, pixel (0, 0) becomes (1, 1919).
  Fit(ww, wh, x, y, scale);
  // Pixel centres, so that the window pixel shown for a screen point maps back onto it.
  float sx = (static_cast<float>(windowX) + 0.5f - x) / scale;
  float syDown = (static_cast<float>(windowY) + 0.5f - y) / scale;
  return {sx, static_cast<float>(engine::Screen::height()) - syDown};
}

void DesktopWindow::ToWindow(engine::Vector2 screen, int& windowX, int& windowY) const {
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  float x, y, scale;
  Fit(ww, wh, x, y, scale);
  // Floor, not truncation: a point at -0.5 belongs to pixel -1, outside the window, and a plain
  // cast would move it to 0.
  windowX = static_cast<int>(std::floor(x + screen.x * scale));
  windowY = static_cast<int>(
      std::floor(y + (static_cast<float>(engine::Screen::height()) - screen.y) * scale));
}

void DesktopWindow::Push(Pointer what, int windowX, int windowY) const {
  // Zeroed first, so a move reports no button held and no relative motion. SDL copies the event
  // into its queue, where the frame loop polls it like a real one.
  SDL_Event e{};
  if (what == Pointer::Move) {
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = SDL_GetWindowID(window_);
    e.motion.x = windowX;
    e.motion.y = windowY;
  } else {
    e.type = what == Pointer::Press ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = SDL_GetWindowID(window_);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = what == Pointer::Press ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = windowX;
    e.button.y = windowY;
  }
  SDL_PushEvent(&e);
}

void DesktopWindow::Push(Pointer what, engine::Vector2 screen) const {
  int x = 0, y = 0;
  ToWindow(screen, x, y);
  Push(what, x, y);
}

bool DesktopWindow::OnScreen(engine::Vector2 p) {
  // Both edges count, so a point at exactly the screen's width or height is still on it.
  return p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(engine::Screen::width()) &&
         p.y <= static_cast<float>(engine::Screen::height());
}

SDL_Surface* DesktopWindow::ReadFrame() const {
  if (!frame_) return nullptr;
  SDL_Surface* s =
      SDL_CreateRGBSurfaceWithFormat(0, frameWidth_, frameHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, frame_);
  SDL_RenderSetScale(renderer_, 1, 1);  // the rectangle read is in the frame's own pixels
  SDL_Rect all{0, 0, frameWidth_, frameHeight_};
  int rc = SDL_RenderReadPixels(renderer_, &all, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
  SDL_SetRenderTarget(renderer_, previous);
  if (rc != 0) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

std::string DesktopWindow::SavePng(const std::string& path) const {
  // Works only for a window opened with keepFrames; otherwise ReadFrame answers null and this
  // reports that the frame cannot be read.
  SDL_Surface* s = ReadFrame();
  if (!s) return std::string("cannot read the frame: ") + SDL_GetError();
  int rc = IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  return rc == 0 ? std::string() : std::string("cannot write ") + path + ": " + SDL_GetError();
}

}  // namespace shell
