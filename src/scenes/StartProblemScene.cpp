/*
 * Keeps one text in a runtime service and, when the start-problem scene is built, shows it between
 * a title and a Quit button. The text must be set before the build, which reads it once for its
 * label.
 */
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "scenes/AppScenes.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "ui/Texts.h"

namespace scenes {
namespace {

struct StartProblem {
  std::string text;
};

}  // namespace

void SetStartProblem(const std::string& text) {
  engine::Runtime::Current()->Service<StartProblem>().text = text;
}

void BuildStartproblem() {
  engine::GameObject* canvas = ui::Canvas();
  Label("Title", canvas, {0, 600}, {900, 160}, ::ui::Say("Corvex cannot start"), 72);
  Label("Message", canvas, {0, 100}, {900, 760},
        engine::Runtime::Current()->Service<StartProblem>().text, 44);
  MakeButton(
      "Quit", canvas, {0, -600}, {360, 120}, ::ui::Say("Quit"), [] { engine::Application::Quit(); },
      ButtonStyle::Danger);
}

}  // namespace scenes
