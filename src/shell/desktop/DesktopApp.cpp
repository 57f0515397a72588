#include "shell/desktop/DesktopApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdlib>
#include <ostream>
#include <thread>

#include "engine/Runtime.h"
#include "engine/Screen.h"
#include "engine/Time.h"
#include "shell/ScriptRunner.h"
#include "shell/desktop/AssetFiles.h"
#include "shell/desktop/AudioPlayer.h"
#include "shell/desktop/DrawListBuilder.h"
#include "shell/desktop/InputRouter.h"
#include "shell/desktop/MeshPainter.h"
#include "shell/desktop/Occlusion.h"
#include "shell/desktop/Painter.h"
#include "shell/desktop/PictureCache.h"
#include "shell/desktop/TextRenderer.h"

namespace shell {
namespace {

double FrameSeconds() {
  int fps = engine::Application::targetFrameRate();
  return 1.0 / (fps > 0 ? fps : 60);
}

}  // namespace

std::unique_ptr<DesktopApp> DesktopApp::Open(const DesktopWindow::Options& options,
                                             std::string& error) {
  std::unique_ptr<DesktopApp> app(new DesktopApp());
  app->window_ = DesktopWindow::Open(options, error);
  if (!app->window_) return nullptr;
  IMG_Init(IMG_INIT_PNG);
  const std::string assets = AssetFiles::Dir();
  app->pictures_ = std::make_unique<PictureCache>(app->window_->renderer(), assets);
  app->texts_ = std::make_unique<TextRenderer>(app->window_->renderer(), AssetFiles::Fonts());
  app->painter_ =
      std::make_unique<Painter>(app->window_->renderer(), *app->pictures_, *app->texts_);
  app->meshPainter_ = std::make_unique<MeshPainter>(app->window_->renderer(), *app->pictures_);
  app->input_ = std::make_unique<InputRouter>(*app->window_);
  app->audio_ = std::make_unique<AudioPlayer>(assets);
  return app;
}

DesktopApp::~DesktopApp() {
  // Everything that holds SDL objects goes before SDL itself.
  audio_.reset();
  input_.reset();
  painter_.reset();
  meshPainter_.reset();
  texts_.reset();
  pictures_.reset();
  const bool opened = window_ != nullptr;
  window_.reset();
  if (opened) {
    IMG_Quit();
    SDL_Quit();
  }
}

bool DesktopApp::Frame(double dt, bool draw) {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_WINDOWEVENT) dirty_ = true;  // resized, exposed, restored: draw again
    if (!input_->Handle(e)) return false;
  }
  engine::Runtime::Current()->Step(dt);
  audio_->Update();
  if (draw) Draw();
  return true;
}

void DesktopApp::Draw() {
  std::vector<DrawItem> items = DrawListBuilder::Build(input_->Look());
  WorldMeshes meshes = MeshDrawList::Build();
  // An unchanged screen costs no painting.
  if (!dirty_ && items == last_ && meshes == lastMeshes_) return;
  const float scale = window_->BeginFrame();
  painter_->SetScale(scale);
  const Occlusion::Plan plan = Occlusion::Of(
      items, [this](const std::string& picture) { return pictures_->Opaque(picture); }, scale);
  // The world's meshes go over the camera's background, the first item, under the rest (and
  // not at all under an opaque item covering the screen).
  const std::size_t world = std::min<std::size_t>(1, items.size());
  painter_->Paint(items, plan, 0, world);
  if (plan.first < world) meshPainter_->Paint(meshes);
  painter_->Paint(items, plan, world, items.size());
  texts_->EndFrame();
  window_->Present();
  last_ = std::move(items);
  lastMeshes_ = std::move(meshes);
  dirty_ = false;
  ++painted_;
}

const char* DesktopApp::rendererName() const {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(window_->renderer(), &info) == 0 ? info.name : nullptr;
}

void DesktopApp::Run(double seconds) {
  using clock = std::chrono::steady_clock;
  engine::Runtime& rt = *engine::Runtime::Current();
  const auto start = clock::now();
  auto previous = start, next = start;
  for (;;) {
    const auto now = clock::now();
    const double dt = std::chrono::duration<double>(now - previous).count();
    previous = now;
    // Closing the window is a quit like any other: answers on their way get their grace time.
    if (!Frame(dt)) rt.quitRequested = true;
    if (rt.ReadyToQuit()) return;
    if (seconds > 0 && std::chrono::duration<double>(clock::now() - start).count() >= seconds)
      return;
    next +=
        std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(FrameSeconds()));
    if (next < clock::now()) next = clock::now();  // after a slow frame, do not rush to catch up
    std::this_thread::sleep_until(next);
  }
}

std::unique_ptr<DesktopApp> OpenDesktop(const DesktopOptions& options, std::ostream& err) {
  const bool screenshot = !options.screenshotPath.empty();
  if (screenshot) {
    // No display is needed for a picture of a frame, and it makes no sound. SDL's own software
    // drawing (no OpenGL driver loaded) gives the same pixels on every machine.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (!std::getenv("SDL_AUDIODRIVER")) SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (!std::getenv("SDL_RENDER_DRIVER")) {
      SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
      SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }
  }
  std::string error;
  DesktopWindow::Options windowOptions;
  windowOptions.hidden = screenshot;
  if (screenshot) {
    // The picture shows every logical pixel.
    windowOptions.keepFrames = true;
    windowOptions.width = engine::Screen::width();
    windowOptions.height = engine::Screen::height();
  }
  std::unique_ptr<DesktopApp> app = DesktopApp::Open(windowOptions, error);
  if (!app)
    err << "corvex: no display to open a window on (" << error
        << "); scripts/run --headless runs the app without a window, for scripted and automated "
           "runs (it takes no input: see --script in README.md)\n";
  return app;
}

int RunDesktop(DesktopApp& app, const DesktopOptions& options, const std::string& scene,
               std::ostream& out, std::ostream& err) {
  engine::Runtime& rt = *engine::Runtime::Current();
  std::vector<ScriptCommand> commands;
  if (!options.scriptPath.empty() && !ReadScript(options.scriptPath, commands, out)) return 2;
  rt.LoadSceneNow(scene);
  if (options.screenshotPath.empty()) {
    app.Run(options.seconds);
    return 0;
  }
  SceneDriver driver(rt);
  driver.KeepMatchesToWallClock();
  if (!options.scriptPath.empty())
    if (int code = RunScriptFile(options.scriptPath, commands, driver, out)) return code;
  // Only the frame in the picture is drawn; the ones before it are played, on the script's clock.
  for (int i = 1; i <= options.frames; ++i)
    if (!app.Frame(driver.frameTime(), i == options.frames)) break;
  if (std::string e = app.window().SavePng(options.screenshotPath); !e.empty()) {
    err << "corvex: " << e << "\n";
    return 1;
  }
  return 0;
}

}  // namespace shell
