/*
 * Sets up a runtime for a test and advances it frame by frame through the driver, turning a
 * missing scene or text into a gtest failure.
 */
#include "support/SceneHarness.h"

#include <chrono>
#include <thread>

#include "engine/Random.h"
#include "scenes/AppScenes.h"

namespace testing_support {

SceneHarness::SceneHarness(bool appScenes, int fps) : driver_(rt_, fps) {
  engine::Random::InitState(7);
  if (appScenes) scenes::RegisterAppScenes();
}

void SceneHarness::Load(const std::string& scene, const std::function<void()>& sceneValues) {
  // A fatal assertion returns from Load only; the calling test carries on without the scene.
  ASSERT_TRUE(rt_.HasScene(scene)) << "no scene " << scene;
  rt_.LoadSceneNow(scene, sceneValues);
}

bool SceneHarness::WaitForReal(const std::function<bool()>& pred, double realSeconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(realSeconds);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    driver_.Frames(1);
    // Real time must pass between frames for real services to answer; the deadline is wall-clock
    // time, not the runtime's.
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

std::string SceneHarness::TextOf(const std::string& path) const {
  std::string out;
  std::string err = driver_.ReadText(path, out);
  EXPECT_EQ(err, "") << err;
  return err.empty() ? out : "<error>";
}

}  // namespace testing_support
