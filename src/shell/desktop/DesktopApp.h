#pragma once
// The desktop front end: the window, its pictures, texts and sounds, and the frame loop that
// steps the live runtime on the real-time clock and draws each frame.

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "shell/desktop/DesktopWindow.h"
#include "shell/desktop/DrawItem.h"
#include "shell/desktop/MeshDrawList.h"

namespace shell {

class AudioPlayer;
class InputRouter;
class MeshPainter;
class Painter;
class PictureCache;
class TextRenderer;

struct DesktopOptions {
  /// Write a PNG of the frame (every logical pixel) after frame `frames` to this file and exit (no
  /// window is shown; frames are stepped on the virtual clock, 1/60 s each, as a script's are).
  std::string screenshotPath;
  int frames = 1;
  /// With screenshotPath: a headless script to run first; the picture is of the frame `frames`
  /// after its last step.
  std::string scriptPath;
  /// Stop after this many seconds (0: until the window is closed or the app quits).
  double seconds = 0;
};

class DesktopApp {
 public:
  /// Opens the window and loads fonts, pictures and sound for the live runtime; null (error
  /// set to one line) when no window can be opened.
  static std::unique_ptr<DesktopApp> Open(const DesktopWindow::Options& window, std::string& error);
  ~DesktopApp();
  DesktopApp(const DesktopApp&) = delete;
  DesktopApp& operator=(const DesktopApp&) = delete;

  /// One frame: window events, one runtime step of dt seconds, sound, and (when asked) the
  /// drawing, which is skipped when it would show exactly what the window already shows.
  /// Answers false once the player has closed the window.
  bool Frame(double dt, bool draw = true);
  /// Runs frames on the real-time clock at the target frame rate, sleeping between them, until
  /// the window is closed, the app quits or `seconds` have passed (0: no limit).
  void Run(double seconds);

  DesktopWindow& window() { return *window_; }
  InputRouter& input() { return *input_; }
  AudioPlayer& audio() { return *audio_; }
  /// What the last frame drew.
  const std::vector<DrawItem>& lastFrame() const { return last_; }
  /// Paints the next frame even if it shows nothing new.
  void Invalidate() { dirty_ = true; }
  /// The SDL renderer drawing the frames ("opengl", "software", ...), or null.
  const char* rendererName() const;
  /// How many frames were painted (the others showed nothing new).
  std::uint64_t paintedFrames() const { return painted_; }

 private:
  DesktopApp() = default;
  void Draw();

  std::unique_ptr<DesktopWindow> window_;
  std::unique_ptr<PictureCache> pictures_;
  std::unique_ptr<TextRenderer> texts_;
  std::unique_ptr<Painter> painter_;
  std::unique_ptr<MeshPainter> meshPainter_;
  std::unique_ptr<InputRouter> input_;
  std::unique_ptr<AudioPlayer> audio_;
  std::vector<DrawItem> last_;
  WorldMeshes lastMeshes_;
  bool dirty_ = true;
  std::uint64_t painted_ = 0;
};

/// Opens the window for these options (an unseen offscreen one for a screenshot); null after
/// saying in one line on err that there is no display and pointing to --headless.
std::unique_ptr<DesktopApp> OpenDesktop(const DesktopOptions& options, std::ostream& err);
/// Runs the app (set up by SetUpApp on the live runtime) in the opened window from `scene`;
/// answers the process exit code: 0 when closed or done, 1 when the screenshot could not be
/// written (said on err) or its script failed, 2 when that script cannot be read or parsed (the
/// script's steps and outcome are printed on out).
int RunDesktop(DesktopApp& app, const DesktopOptions& options, const std::string& scene,
               std::ostream& out, std::ostream& err);

}  // namespace shell
