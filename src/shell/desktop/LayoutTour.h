#pragma once
// The layout check (shell/desktop/LayoutCheck.h) of every scene of the running page, in each
// language asked for, after the scene's start and with each of its hidden panels shown in
// turn, walked one animation frame at a time: the page's server reads are real fetches,
// answered between frames, so the walk cannot step frames ahead on its own.

#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
}
namespace platform {
class TextLayout;
}

namespace shell {

class LayoutTour {
 public:
  /// Starts the walk on the live runtime with these languages ("fa", "en").
  explicit LayoutTour(std::vector<std::string> languages);
  ~LayoutTour();
  LayoutTour(const LayoutTour&) = delete;
  LayoutTour& operator=(const LayoutTour&) = delete;

  /// Advances the walk after a frame of the runtime; false once the walk is over, with the
  /// language set back as it was and the hub loaded again.
  bool Step();
  /// One line per fault found so far: "LANGUAGE SCENE: fault", or "LANGUAGE SCENE with PANEL:
  /// fault" for a fault seen with a hidden panel shown.
  const std::vector<std::string>& faults() const { return faults_; }
  /// Whether the walk is over.
  bool done() const { return stage_ == Stage::Done; }
  /// How many screens (a scene as it starts, or one with a panel shown) were checked so far.
  int screens() const { return screens_; }

 private:
  enum class Stage { LoadScene, Settle, WaitForServer, ShowPanel, Done };
  /// Waits this many frames, then for the server, then checks the screen.
  void Settle(int frames);
  /// Checks the screen (only the panel's widgets, with one shown) and notes its faults.
  void Check(const std::string& where, const engine::GameObject* panel);
  /// Goes on to the next panel of the scene, or the next scene when none is left.
  void NextPanel();
  /// Goes on to the next scene, the next language's first one, or the end of the walk.
  void NextScene();

  std::vector<std::string> languages_, scenes_;
  std::unique_ptr<platform::TextLayout> text_;
  std::string languageBefore_;
  std::size_t language_ = 0, scene_ = 0, panel_ = 0;
  // The scene's hidden panels, by path; empty until the scene has been checked as it started.
  std::vector<std::string> panels_;
  Stage stage_ = Stage::LoadScene;
  int frames_ = 0;  // frames left to wait in this stage
  std::vector<std::string> faults_;
  int screens_ = 0;
};

}  // namespace shell
