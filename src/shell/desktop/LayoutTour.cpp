#include "shell/desktop/LayoutTour.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Runtime.h"
#include "engine/SceneManager.h"
#include "platform/Settings.h"
#include "platform/text/TextLayout.h"
#include "records/SceneNames.h"
#include "scenes/LanguagePage.h"
#include "shell/desktop/AssetFiles.h"
#include "shell/desktop/LayoutCheck.h"
#include "ui/Texts.h"

namespace shell {
namespace {

// As the native layout test waits: past a scene's start and its fades, at most this long for
// the server's first answers, and past a panel's own fade.
constexpr int kSceneFrames = 30;
constexpr int kServerFrames = 300;
constexpr int kPanelFrames = 20;

ui::Language LanguageOf(const std::string& code) {
  return code == "en" ? ui::Language::English : ui::Language::Persian;
}

bool Busy() {
  return engine::Object::Find("OverlayCanvas/Message") != nullptr;
}

}  // namespace

LayoutTour::LayoutTour(std::vector<std::string> languages)
    : languages_(std::move(languages)),
      scenes_(engine::SceneManager::SceneNames()),
      text_(std::make_unique<platform::TextLayout>(AssetFiles::Fonts())),
      languageBefore_(platform::AppSettings().Get("language")) {
  std::sort(scenes_.begin(), scenes_.end());
  if (languages_.empty() || scenes_.empty()) stage_ = Stage::Done;
}

LayoutTour::~LayoutTour() = default;

bool LayoutTour::Step() {
  switch (stage_) {
    case Stage::LoadScene:
      // As the language page changes it: the screens that outlive scene loads say it too.
      if (scene_ == 0) scenes::SpeakAndRedraw(LanguageOf(languages_[language_]));
      engine::SceneManager::LoadScene(scenes_[scene_]);
      frames_ = kSceneFrames + 1;  // the load itself takes effect at the end of the next frame
      stage_ = Stage::Settle;
      break;
    case Stage::Settle:
      if (--frames_ > 0) break;
      frames_ = kServerFrames;
      stage_ = Stage::WaitForServer;
      [[fallthrough]];
    case Stage::WaitForServer:
      if (Busy() && --frames_ > 0) break;
      Check(languages_[language_] + " " + scenes_[scene_], "");
      panels_.clear();
      engine::Debug::Log("Layout check: " + languages_[language_] + " " + scenes_[scene_]);
      for (engine::GameObject* panel : LayoutCheck::HiddenPanels(*engine::Runtime::Current()))
        panels_.push_back(LayoutCheck::PathOf(panel));
      panel_ = 0;
      stage_ = Stage::ShowPanel;
      break;
    case Stage::ShowPanel: {
      // Panels are named by path: one may go while another is shown.
      engine::GameObject* panel = engine::Object::FindIncludingInactive(panels_[panel_]);
      if (!panel || panel->destroyed() || panel->activeSelf() ||
          !LayoutCheck::Shown(panel->parent() ? panel->parent() : panel)) {
        NextPanel();
        break;
      }
      panel->SetActive(true);
      frames_ = kPanelFrames;
      stage_ = Stage::PanelShown;
      break;
    }
    case Stage::PanelShown: {
      if (--frames_ > 0) break;
      engine::GameObject* panel = engine::Object::FindIncludingInactive(panels_[panel_]);
      if (panel && !panel->destroyed()) {
        Check(languages_[language_] + " " + scenes_[scene_] + " with " + panels_[panel_],
              panels_[panel_]);
        panel->SetActive(false);
      }
      NextPanel();
      break;
    }
    case Stage::Done:
      return false;
  }
  return true;
}

void LayoutTour::Check(const std::string& where, const std::string& panel) {
  ++screens_;
  const engine::GameObject* shown =
      panel.empty() ? nullptr : engine::Object::FindIncludingInactive(panel);
  for (const std::string& fault : LayoutCheck::Faults(*text_, shown))
    faults_.push_back(where + ": " + fault);
}

void LayoutTour::NextPanel() {
  if (++panel_ < panels_.size()) {
    stage_ = Stage::ShowPanel;
    return;
  }
  stage_ = Stage::LoadScene;
  if (++scene_ < scenes_.size()) return;
  scene_ = 0;
  if (++language_ < languages_.size()) return;
  stage_ = Stage::Done;
  scenes::SpeakAndRedraw(LanguageOf(languageBefore_));
  engine::SceneManager::LoadScene(records::scene::kMainscen);
}

}  // namespace shell
