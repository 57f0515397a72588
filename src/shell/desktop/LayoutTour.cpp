#include "shell/desktop/LayoutTour.h"

#include <algorithm>

#include "accounts/Loginpage.h"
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

// As the native layout test waits: past a scene's start and its fades, and past a panel's own
// fade. Then, before each check, as long as the server takes, within bounds: the walk's frames
// may run ahead of the wall clock (the browser steps several to each frame it shows).
constexpr int kSceneFrames = 30;
constexpr int kServerFrames = 60 * 20;
constexpr int kPanelFrames = 20;

ui::Language LanguageOf(const std::string& code) {
  return code == "en" ? ui::Language::English : ui::Language::Persian;
}

/// Whether the screen waits for the server: under the busy message (unless that is the panel the
/// walk shows), or the sign-in page's cover.
bool Busy(const engine::GameObject* shown) {
  const auto* login = engine::Object::FindObjectOfType<accounts::Loginpage>();
  const engine::GameObject* message = engine::Object::Find("OverlayCanvas/Message");
  return (message && message != shown) ||
         (login && login->loading && login->loading->activeInHierarchy());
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
      engine::Debug::Log("Layout check: " + languages_[language_] + " " + scenes_[scene_]);
      Settle(kSceneFrames + 1);  // the load itself takes effect at the end of the next frame
      break;
    case Stage::Settle:
      if (--frames_ > 0) break;
      frames_ = kServerFrames;
      stage_ = Stage::WaitForServer;
      [[fallthrough]];
    case Stage::WaitForServer: {
      const engine::GameObject* shown =
          panels_.empty() ? nullptr : engine::Object::FindIncludingInactive(panels_[panel_]);
      if (Busy(shown) && --frames_ > 0) break;
      const std::string where = languages_[language_] + " " + scenes_[scene_];
      if (panels_.empty()) {  // the scene as it started
        Check(where, nullptr);
        for (engine::GameObject* panel : LayoutCheck::HiddenPanels(*engine::Runtime::Current()))
          panels_.push_back(LayoutCheck::PathOf(panel));
        panel_ = 0;
        if (panels_.empty())
          NextScene();
        else
          stage_ = Stage::ShowPanel;
        break;
      }
      if (engine::GameObject* panel = engine::Object::FindIncludingInactive(panels_[panel_]);
          panel && !panel->destroyed()) {
        Check(where + " with " + panels_[panel_], panel);
        panel->SetActive(false);
      }
      NextPanel();
      break;
    }
    case Stage::ShowPanel: {
      // Panels are named by path: one may go while another is shown.
      engine::GameObject* panel = engine::Object::FindIncludingInactive(panels_[panel_]);
      if (!panel || panel->destroyed() || panel->activeSelf() ||
          !LayoutCheck::Shown(panel->parent() ? panel->parent() : panel)) {
        NextPanel();
        break;
      }
      panel->SetActive(true);
      Settle(kPanelFrames);
      break;
    }
    case Stage::Done:
      return false;
  }
  return true;
}

void LayoutTour::Settle(int frames) {
  frames_ = frames;
  stage_ = Stage::Settle;
}

void LayoutTour::Check(const std::string& where, const engine::GameObject* panel) {
  ++screens_;
  for (const std::string& fault : LayoutCheck::Faults(*text_, panel))
    faults_.push_back(where + ": " + fault);
}

void LayoutTour::NextPanel() {
  if (++panel_ < panels_.size()) {
    stage_ = Stage::ShowPanel;
    return;
  }
  NextScene();
}

void LayoutTour::NextScene() {
  panels_.clear();
  stage_ = Stage::LoadScene;
  if (++scene_ < scenes_.size()) return;
  scene_ = 0;
  if (++language_ < languages_.size()) return;
  stage_ = Stage::Done;
  scenes::SpeakAndRedraw(LanguageOf(languageBefore_));
  engine::SceneManager::LoadScene(records::scene::kMainscen);
}

}  // namespace shell
