// The static facades over the live runtime.
#include <algorithm>
#include <cctype>

#include "engine/MainThread.h"
#include "engine/Random.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "engine/Time.h"

namespace engine {
namespace {
// Dereferences the current runtime without a null check, so each facade below needs a live
// runtime.
Runtime& rt() {
  return *Runtime::Current();
}
Runtime::Clock& clk() {
  return rt().clock();
}
}  // namespace

namespace SceneManager {
void RegisterScene(const std::string& name, std::function<void()> builder) {
  rt().RegisterScene(name, std::move(builder));
}
void LoadScene(const std::string& name) {
  rt().LoadScene(name);
}
std::vector<std::string> SceneNames() {
  return rt().SceneNames();
}
bool IsLoadPending() {
  return rt().sceneLoadPending();
}
std::string GetActiveSceneName() {
  return rt().activeScene();
}
// Ignores letter case, so "Menu" matches "menu". The four-iterator form of equal also takes the
// lengths into account, so "Menu" and "Menu2" differ. The unsigned char parameters keep the
// argument in the range tolower accepts.
bool SameSceneName(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}
bool IsActiveScene(const std::string& name) {
  return SameSceneName(rt().activeScene(), name);
}
}  // namespace SceneManager

namespace Time {
// Inside a fixed step this returns the fixed step length, so code shared by FixedUpdate and Update
// can use the same call; time() switches in the same way.
float deltaTime() {
  return static_cast<float>(clk().inFixedStep ? clk().fixedDeltaTime : clk().deltaTime);
}
float time() {
  return static_cast<float>(clk().inFixedStep ? clk().fixedTime : clk().time);
}
float fixedDeltaTime() {
  return static_cast<float>(clk().fixedDeltaTime);
}
void SetFixedDeltaTime(float seconds) {
  // Values below 0.0001 are raised to it, so a zero or negative argument still leaves a positive
  // step.
  clk().fixedDeltaTime = std::max(1e-4f, seconds);
}
float unscaledTime() {
  return static_cast<float>(clk().unscaledTime);
}
float unscaledDeltaTime() {
  return static_cast<float>(clk().unscaledDeltaTime);
}
float realtimeSinceStartup() {
  // Reads the same clock field as unscaledTime, not a separate timer.
  return static_cast<float>(clk().unscaledTime);
}
float timeScale() {
  return static_cast<float>(clk().timeScale);
}
void SetTimeScale(float scale) {
  // A negative scale is stored as 0.
  clk().timeScale = std::max(0.0f, scale);
}
std::uint64_t frameCount() {
  return clk().frameCount;
}
}  // namespace Time

namespace Application {
int targetFrameRate() {
  return clk().targetFrameRate;
}
void SetTargetFrameRate(int fps) {
  clk().targetFrameRate = fps;
}
void Quit() {
  rt().quitRequested = true;
}
bool quitRequested() {
  return rt().quitRequested;
}
}  // namespace Application

namespace Random {
void InitState(std::uint32_t seed) {
  rt().random().seed(seed);
}
int Range(int minInclusive, int maxExclusive) {
  // An empty or reversed range returns its lower bound without drawing a number, since the
  // distribution requires its minimum not to exceed its maximum. Range(0, 3) draws from 0, 1 and
  // 2.
  if (maxExclusive <= minInclusive) return minInclusive;
  return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(rt().random());
}
float Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  // value() can reach 1, so the upper bound can be returned here, unlike in the int overload.
  return minInclusive + (maxInclusive - minInclusive) * value();
}
float value() {
  // 24 random bits give every float in [0, 1] on an even grid, the same on every platform.
  return static_cast<float>(rt().random()() >> 8) / static_cast<float>((1u << 24) - 1);
}
}  // namespace Random

namespace MainThread {
void Post(std::function<void()> fn) {
  rt().Post(std::move(fn));
}
int AddPump(std::function<void()> pump) {
  return rt().AddPump(std::move(pump));
}
void RemovePump(int id) {
  rt().RemovePump(id);
}
}  // namespace MainThread

}  // namespace engine
