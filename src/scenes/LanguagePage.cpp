#include "scenes/LanguagePage.h"

#include "accounts/Sessionid.h"
#include "engine/AudioSource.h"
#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "engine/Widgets.h"
#include "hub/Mainish.h"
#include "net/CanvasMessageManager.h"
#include "scenes/OverlayCanvas.h"
#include "scenes/SceneBuilders.h"
#include "scenes/UiKit.h"
#include "ui/LanguageHandler.h"
#include "ui/Musiccontrol.h"
#include "ui/Texts.h"
#include "ui/zabantest.h"

namespace scenes {
namespace {

using engine::GameObject;

/// A toggle laid out as a row of its own objects: a check box (with its mark) and a caption,
/// which the page mirrors for right-to-left languages.
engine::Toggle* LanguageToggle(const std::string& name, GameObject* parent, float y,
                               const std::string& caption) {
  // The mark is 32 smaller than the box, 56 against 88, which leaves a margin of 16 on each side.
  constexpr float kBox = 88;
  GameObject* row = ui::Card(name, parent, {0, y}, {760, 120}, ui::colors::kRaised);
  auto* toggle = row->AddComponent<engine::Toggle>();
  row->AddComponent<engine::HorizontalLayoutGroup>()->spacing = ui::space::kGap;
  GameObject* box = Panel("Box", row, {0, 0}, {kBox, kBox}, engine::Color::white());
  box->GetComponent<engine::Image>()->cornerRadius = 2 * ui::space::kUnit;
  // The box and its mark ignore pointer hits, so a press on them reaches the row, which holds the
  // toggle.
  box->GetComponent<engine::Image>()->raycastTarget = false;
  GameObject* check = Panel("Check", box, {0, 0}, {kBox - 32, kBox - 32}, ui::colors::kPrimary);
  check->GetComponent<engine::Image>()->cornerRadius = ui::space::kUnit;
  check->GetComponent<engine::Image>()->raycastTarget = false;
  toggle->graphic = check;
  toggle->SetIsOnWithoutNotify(false);
  Label("Label", row, {0, 0}, {560, 100}, caption, ui::type::kBody);
  return toggle;
}

}  // namespace

void SpeakAndRedraw(::ui::Language language) {
  if (language == ::ui::CurrentLanguage()) return;
  ::ui::ChooseLanguage(language);
  if (net::CanvasMessageManager::Instance)
    SayOverlayTexts(net::CanvasMessageManager::Instance->gameObject());
  if (accounts::Sessionid::Instance) SaySessionTexts(accounts::Sessionid::Instance->gameObject());
  // The hub outlives scene loads: it goes, and the scene comes back built in the new language
  // (the new hub reads the player's record as on every return to it).
  const std::string scene = engine::SceneManager::GetActiveSceneName();
  if (hub::Mainish::instance) engine::Object::Destroy(hub::Mainish::instance->gameObject()->root());
  engine::SceneManager::LoadScene(scene);
}

GameObject* BuildLanguagePage(GameObject* parent, std::function<void(::ui::Language)> choose) {
  GameObject* page = ui::Hidden(ui::Card("Language", parent, {0, 0}, {1040, 1500}));
  auto* handler = page->AddComponent<::ui::LanguageHandler>();

  // Title bar: the back button and the title, in a row the page mirrors.
  GameObject* bar = GameObject::CreateUI("TitleBar", page, {0, 620}, {960, 130});
  handler->panelTitle = bar->AddComponent<engine::HorizontalLayoutGroup>();
  handler->panelTitle->spacing = ui::space::kGap;
  GameObject* back =
      MakeButton("Back", bar, {0, 0}, {220, 110}, "", [page] { page->SetActive(false); });
  handler->textBack = back->FindChild("Text")->GetComponent<engine::Text>();
  handler->textBack->rightToLeft = true;
  handler->textBack->text = ::ui::LanguageHandler::backTexts.at("fa");
  handler->textTitle = Label("Title", bar, {0, 0}, {700, 120},
                             ::ui::LanguageHandler::titleTexts.at("fa"), ui::type::kHeading);
  handler->textTitle->rightToLeft = true;
  handler->textTitle->resizeTextForBestFit = true;
  handler->textTitle->minFontSize = ui::type::kMinimum;

  handler->toggleEnglish = LanguageToggle("English", page, 400, "English");
  handler->toggleArabic = LanguageToggle("Arabic", page, 250, "العربية");
  handler->toggleSpanish = LanguageToggle("Spanish", page, 100, "Español");
  handler->togglePersian = LanguageToggle("Persian", page, -50, "فارسی");
  handler->Init();
  (::ui::CurrentLanguage() == ::ui::Language::English ? handler->toggleEnglish
                                                      : handler->togglePersian)
      ->SetIsOnWithoutNotify(true);
  // One choice: a player's switch turns the other languages off.
  auto* group = page->AddComponent<engine::ToggleGroup>();
  for (engine::Toggle* t : handler->allToggles) {
    group->Add(t);
    t->onValueChanged.AddListener([handler](bool b) { handler->OnToggleClick(b); });
  }
  // The app speaks the two languages it has texts for.
  if (choose) {
    handler->toggleEnglish->onValueChanged.AddListener([choose](bool b) {
      if (b) choose(::ui::Language::English);
    });
    handler->togglePersian->onValueChanged.AddListener([choose](bool b) {
      if (b) choose(::ui::Language::Persian);
    });
  }

  // A welcome built at run time in logical order, shaped by the text path.
  auto* welcome = page->AddComponent<::ui::zabantest>();
  welcome->startText =
      Label("Welcome", page, {0, -250}, {900, 110}, "", ui::type::kHeading, ui::colors::kGold);

  // The music's mute button, with an icon for each state.
  auto* music = page->AddComponent<::ui::Musiccontrol>();
  GameObject* mute = MakeButton("Mute", page, {0, -450}, ui::kWideButton, ::ui::Say("Music"), {},
                                ButtonStyle::Secondary);
  music->toggleButton = mute->GetComponent<engine::Button>();
  music->unmuteIcon = ui::Picture("On", mute, {-250, 0}, {64, 64}, "UI/sound_on");
  music->muteIcon = ui::Picture("Off", mute, {-250, 0}, {64, 64}, "UI/sound_off");
  if (net::CanvasMessageManager::Instance && net::CanvasMessageManager::Instance->Music) {
    music->musicSource =
        net::CanvasMessageManager::Instance->Music->GetComponent<engine::AudioSource>();
    music->isMuted = music->musicSource && music->musicSource->mute;
  }
  return page;
}

}  // namespace scenes
