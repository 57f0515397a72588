/*
 * Runs the desktop app inside a test and lets the test act as its player. The constructor prepares
 * SDL's environment and opens a hidden window; the input helpers then put events in a queue, where
 * they wait until Frames lets the app handle them and draw. Snapshot hands the resulting picture
 * to a Shot, which finds the pixel for a logical screen point. A test therefore pushes input, runs
 * at least one frame and checks afterwards. The input helpers need the window to have opened.
 */
#include "desktop/DesktopFixture.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "desktop/TestScenes.h"
#include "engine/Object.h"
#include "engine/Screen.h"
#include "platform/Settings.h"

namespace desktop_test {

// Takes ownership of the surface, which may be null; the destructor frees it.
Shot::Shot(SDL_Surface* canvas) : s_(canvas) {}
Shot::~Shot() {
  SDL_FreeSurface(s_);
}

// Gives 0xFFFFFFFF when there is no picture or the point lies outside it. A real pixel cannot have
// that value, because its top byte is masked off.
std::uint32_t Shot::At(engine::Vector2 p) const {
  if (!s_) return 0xFFFFFFFFu;
  // The frame is the logical screen scaled to the window.
  const float scale = static_cast<float>(s_->w) / static_cast<float>(engine::Screen::width());
  // Engine y grows upwards and surface rows grow downwards, hence the flip. In a 540 x 960 picture
  // of a 1080-wide screen, (540, 900) becomes column 270, row 959 - 450 = 509.
  int x = static_cast<int>(p.x * scale), y = s_->h - 1 - static_cast<int>(p.y * scale);
  if (x < 0 || y < 0 || x >= s_->w || y >= s_->h) return 0xFFFFFFFFu;
  // The pitch is in bytes, so the row offset is added before the cast to 32-bit pixels.
  auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s_->pixels) +
                                                     y * s_->pitch);
  return row[x] & 0xFFFFFFu;  // ARGB8888
}

bool Near(std::uint32_t a, std::uint32_t b, int tolerance) {
  for (int shift : {0, 8, 16}) {
    int ca = static_cast<int>((a >> shift) & 255), cb = static_cast<int>((b >> shift) & 255);
    if (std::abs(ca - cb) > tolerance) return false;
  }
  return true;
}

std::string Hex(std::uint32_t rgb) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%06x", rgb & 0xFFFFFFu);
  return buf;
}

DesktopTest::DesktopTest() {
  // SDL reads these variables when it starts up, so they must be set before Open. The last
  // argument replaces values from the caller's environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  // SDL's software drawing, as for screenshots: exact colours, and no OpenGL driver whose
  // unloading leaves allocations LeakSanitizer cannot attribute.
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
  RegisterTestScenes();
  platform::AppSettings().Set(
      "assets_dir", (std::filesystem::path(CORVEX_APP_BIN).parent_path() / "assets").string());
  shell::DesktopWindow::Options options;
  options.hidden = true;
  options.width = 540;
  options.height = 960;
  options.keepFrames = true;
  std::string error;
  app_ = shell::DesktopApp::Open(options, error);
  // ASSERT macros return from the function and cannot be used in a constructor, so the failure is
  // recorded and app_ stays null.
  if (!app_) ADD_FAILURE() << "no window: " << error;
}

DesktopTest::~DesktopTest() {
  // Closes the app while the harness h_ is still alive.
  app_.reset();
}

void DesktopTest::Load(const std::string& scene) {
  h_.Load(scene);
  Frames(1);
}

void DesktopTest::Frames(int n) {
  // A fixed step makes app time independent of the machine's speed: 60 frames are one second.
  for (int i = 0; i < n && app_; ++i) app_->Frame(1.0 / 60);
}

Shot DesktopTest::Snapshot() {
  return Shot(app_ ? app_->window().ReadFrame() : nullptr);
}

engine::Rect DesktopTest::RectOf(const std::string& path) {
  engine::GameObject* o = engine::Object::FindIncludingInactive(path);
  // The function returns a value, so it cannot use ASSERT; a missing object fails the test and
  // yields an empty rectangle.
  EXPECT_TRUE(o && o->rectTransform()) << "no screen object " << path;
  return o && o->rectTransform() ? o->rectTransform()->ScreenRect() : engine::Rect{};
}

engine::Vector2 DesktopTest::Centre(const std::string& path) {
  return RectOf(path).center();
}

void DesktopTest::Down(engine::Vector2 p) {
  app_->window().Push(shell::DesktopWindow::Pointer::Press, p);
}

void DesktopTest::DownAtWindow(int x, int y) {
  app_->window().Push(shell::DesktopWindow::Pointer::Press, x, y);
}

void DesktopTest::Up(engine::Vector2 p) {
  app_->window().Push(shell::DesktopWindow::Pointer::Release, p);
}

void DesktopTest::Move(engine::Vector2 p) {
  app_->window().Push(shell::DesktopWindow::Pointer::Move, p);
}

void DesktopTest::Click(engine::Vector2 p) {
  Down(p);
  // The frame in between lets the app see the press and the release in separate frames.
  Frames(1);
  Up(p);
  Frames(1);
}

void DesktopTest::TypeText(const std::string& utf8) {
  // SDL hands typed text over in pieces of at most 31 bytes, cut between characters.
  std::size_t i = 0;
  while (i < utf8.size()) {
    // For 20 Persian letters, 40 bytes, the first cut at 31 falls inside a letter. The loop below
    // steps back to 30, and the second piece takes the remaining 10.
    std::size_t n = std::min<std::size_t>(31, utf8.size() - i);
    while (i + n < utf8.size() && (static_cast<unsigned char>(utf8[i + n]) & 0xC0) == 0x80) --n;
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    e.text.windowID = SDL_GetWindowID(app_->window().window());
    utf8.copy(e.text.text, n, i);
    // SDL's text buffer holds 32 bytes, so 31 bytes of text leave just enough room for this
    // terminator.
    e.text.text[n] = 0;
    SDL_PushEvent(&e);
    i += n;
  }
}

void DesktopTest::Key(int keycode, int mod) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = SDL_GetWindowID(app_->window().window());
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = keycode;
  // The modifier travels in the event itself; no separate press of Ctrl is sent.
  e.key.keysym.mod = static_cast<Uint16>(mod);
  SDL_PushEvent(&e);
}

}  // namespace desktop_test
