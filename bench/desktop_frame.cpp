// The desktop window's cost, offscreen (SDL's offscreen video driver and the renderer it
// picks: OpenGL where the machine has a driver, software GL without a GPU; SDL_RENDER_DRIVER
// chooses another), in a 540 x 960 window. Every frame is painted and finished (one pixel is
// read back, so the drawing is done, not just queued); median, mean, 95th and 99th percentile
// in milliseconds:
// - BM_HubFrame: the app's hub ("Mainscen") as it first shows.
// - BM_DunkSceneFrame: the app's "Dunk" scene while the ball is thrown.
//   Both also time, frame by frame in turn with the app's, a plain SDL2 program issuing the same
//   frame's draws (bench/BareFrame.h), and print the ratio of the medians (`to_bare_ratio`).
// - BM_BusySceneFrame: a busy scene where everything moves: 40 turning sprites, 20 labels, a
//   ticking score, buttons and an input field over a half-transparent backdrop.
// - BM_IdleCpu: the app's frame loop on the real-time clock for a few seconds on the hub scene;
//   the process's CPU time over wall time, in per cent of one core.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <numeric>
#include <string>
#include <vector>

#include "BareFrame.h"
#include "engine/Camera.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Screen.h"
#include "engine/SpriteRenderer.h"
#include "engine/Time.h"
#include "engine/Widgets.h"
#include "platform/Settings.h"
#include "scenes/AppScenes.h"
#include "shell/desktop/DesktopApp.h"

namespace {

using engine::GameObject;

// Moves and turns its sprite along a circle.
class Orbit : public engine::Component {
 public:
  float phase = 0;
  void Update() override {
    phase += engine::Time::deltaTime();
    transform().localPosition = {
        2.5f * std::cos(phase * 1.3f + static_cast<float>(gameObject()->name.size())),
        4 * std::sin(phase), 0};
    transform().SetLocalEulerAngles({0, 0, phase * 90});
  }
};

// A score label counting up every frame, as in a game's heads-up display.
class Ticker : public engine::Component {
 public:
  engine::Text* label = nullptr;
  int n = 0;
  void Update() override { label->text = "Score " + std::to_string(++n); }
};

void BuildBusyScene() {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<engine::Camera>()->orthographicSize = 5;
  for (int i = 0; i < 40; ++i) {
    GameObject* ball =
        GameObject::Create("Ball" + std::string(static_cast<std::size_t>(i % 7), 'x'));
    auto* s = ball->AddComponent<engine::SpriteRenderer>();
    s->sprite = "Balls/" + std::to_string(i % 6);
    s->size = {0.8f, 0.8f};
    ball->AddComponent<Orbit>()->phase = static_cast<float>(i) * 0.4f;
  }
  for (int i = 0; i < 4; ++i) {
    GameObject* basket = GameObject::Create("Basket");
    basket->transform().localPosition = {-1.5f + static_cast<float>(i),
                                         2.0f - static_cast<float>(i), 0};
    auto* s = basket->AddComponent<engine::SpriteRenderer>();
    s->sprite = "Dunk/basket";
    s->size = {1.6f, 0.6f};
  }
  GameObject* canvas = GameObject::CreateUI("Canvas", nullptr, {0, 0}, {1080, 1920});
  auto* bg = GameObject::CreateUI("Background", canvas, {0, 0}, {1080, 1920})
                 ->AddComponent<engine::Image>();
  bg->sprite = "Themes/0/bg_0";
  bg->color.a = 0.6f;  // over the world, so both show
  for (int i = 0; i < 20; ++i) {
    auto* t = GameObject::CreateUI("Label", canvas, {0, 900.0f - 60.0f * static_cast<float>(i)},
                                   {900, 60})
                  ->AddComponent<engine::Text>();
    t->text = "Leaderboard row " + std::to_string(i + 1) + "   ۱۲۳۴ gold";
    t->fontSize = 36;
    t->color = engine::Color::white();
  }
  auto* score =
      GameObject::CreateUI("Score", canvas, {0, -500}, {600, 100})->AddComponent<engine::Text>();
  score->fontSize = 64;
  canvas->AddComponent<Ticker>()->label = score;
  for (int i = 0; i < 6; ++i) {
    GameObject* b = GameObject::CreateUI(
        "Button", canvas, {-400.0f + 160.0f * static_cast<float>(i), -800}, {140, 100});
    b->AddComponent<engine::Image>()->sprite = "UI/button";
    b->AddComponent<engine::Button>();
  }
  GameObject::CreateUI("Field", canvas, {0, -650}, {800, 100})
      ->AddComponent<engine::InputField>()
      ->SetText("09121234567");
}

std::unique_ptr<shell::DesktopApp> OpenOffscreen(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::AppSettings().Set("assets_dir", CORVEX_ASSETS_DIR);
  shell::DesktopWindow::Options options;
  options.hidden = true;
  std::string error;
  auto app = shell::DesktopApp::Open(options, error);
  if (!app) state.SkipWithError(("no window: " + error).c_str());
  return app;
}

double Median(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

// Times whole frames of the loaded scene, each painted (as while something moves) and finished;
// drive(i) runs before frame i (input, say). With `bare`, each frame is followed by the same
// frame's draws from a plain SDL2 program (BareFrame, of the draw list as it stood after the
// warm-up), timed apart: `bare_median_ms` and `to_bare_ratio`, the app's median over it.
void TimeFrames(benchmark::State& state, shell::DesktopApp& app,
                const std::function<void(int)>& drive, bool bare = false) {
  for (int i = 0; i < 30; ++i) app.Frame(1.0 / 60);  // pictures and glyphs loaded
  std::unique_ptr<BareFrame> reference;
  if (bare) {
    int w = 0, h = 0;
    SDL_GetWindowSize(app.window().window(), &w, &h);
    const float scale = std::min(static_cast<float>(w) / engine::Screen::width(),
                                 static_cast<float>(h) / engine::Screen::height());
    reference = std::make_unique<BareFrame>(app.lastFrame(), scale, w, h, CORVEX_ASSETS_DIR);
    if (!reference->ok()) {
      state.SkipWithError("no window for the bare program");
      return;
    }
    for (int i = 0; i < 30; ++i) reference->Frame();
  }
  using clock = std::chrono::steady_clock;
  auto since = [](clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(clock::now() - t0).count();
  };
  std::vector<double> ms, bareMs;
  int frame = 0;
  for (auto _ : state) {
    drive(frame++);
    app.Invalidate();
    auto t0 = clock::now();
    app.Frame(1.0 / 60);
    app.window().Finish();
    ms.push_back(since(t0));
    if (reference) {
      state.PauseTiming();
      t0 = clock::now();
      reference->Frame();
      bareMs.push_back(since(t0));
      state.ResumeTiming();
    }
  }
  std::sort(ms.begin(), ms.end());
  auto at = [&](std::size_t percent) {
    return ms[std::min(ms.size() - 1, ms.size() * percent / 100)];
  };
  state.counters["median_ms"] = at(50);
  state.counters["mean_ms"] =
      std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
  state.counters["p95_ms"] = at(95);
  state.counters["p99_ms"] = at(99);
  state.counters["max_ms"] = ms.back();
  if (reference) {
    state.counters["bare_median_ms"] = Median(bareMs);
    state.counters["to_bare_ratio"] = at(50) / Median(bareMs);
    state.counters["bare_draws"] = static_cast<double>(reference->draws());
  }
  if (const char* name = app.rendererName()) state.SetLabel(name);
}

// The window with one of the app's scenes loaded in the runtime, or null (the run is skipped).
std::unique_ptr<shell::DesktopApp> OpenAppScene(benchmark::State& state, engine::Runtime& rt,
                                                const std::string& scene) {
  auto app = OpenOffscreen(state);
  if (!app) return nullptr;
  scenes::RegisterAppScenes();
  rt.LoadSceneNow(scene);
  return app;
}

void BM_HubFrame(benchmark::State& state) {
  engine::Runtime rt;
  if (auto app = OpenAppScene(state, rt, "Mainscen"))
    TimeFrames(
        state, *app, [](int) {}, true);
}
BENCHMARK(BM_HubFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_BusySceneFrame(benchmark::State& state) {
  engine::Runtime rt;
  auto app = OpenOffscreen(state);
  if (!app) return;
  engine::SceneManager::RegisterScene("Busy", BuildBusyScene);
  rt.LoadSceneNow("Busy");
  TimeFrames(state, *app, [](int) {});
}
BENCHMARK(BM_BusySceneFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

// The app's own dunk scene, with a throw every 1.5 s so the ball, the dots and the camera move.
void BM_DunkSceneFrame(benchmark::State& state) {
  engine::Runtime rt;
  auto app = OpenAppScene(state, rt, "Dunk");
  if (!app) return;
  using Pointer = shell::DesktopWindow::Pointer;
  const shell::DesktopWindow& window = app->window();
  engine::Vector2 ball;
  TimeFrames(
      state, *app,
      [&](int i) {
        const int step = i % 90;
        if (step == 0) {
          engine::GameObject* b = engine::Object::Find("Ball");
          ball = b ? static_cast<engine::Vector2>(
                         engine::Camera::main()->WorldToScreenPoint(b->transform().position()))
                   : engine::Vector2{540, 220};
          window.Push(Pointer::Press, ball);
        } else if (step <= 5) {
          window.Push(Pointer::Move, {ball.x - 8.4f * static_cast<float>(step),
                                      ball.y - 40.0f * static_cast<float>(step)});
        } else if (step == 6) {
          window.Push(Pointer::Release, {ball.x - 42, ball.y - 200});
        }
      },
      true);
}
BENCHMARK(BM_DunkSceneFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

void BM_IdleCpu(benchmark::State& state) {
  engine::Runtime rt;
  auto app = OpenAppScene(state, rt, "Mainscen");
  if (!app) return;
  app->Run(1.0);  // settle: first pictures and glyphs
  const double seconds = 5;
  for (auto _ : state) {
    double cpu0 = CpuSeconds();
    auto t0 = std::chrono::steady_clock::now();
    app->Run(seconds);
    double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.counters["cpu_percent"] = 100 * (CpuSeconds() - cpu0) / wall;
    state.counters["frames"] = static_cast<double>(rt.clock().frameCount);
  }
}
BENCHMARK(BM_IdleCpu)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
