/*
 * Keeps three pointers, to the open, last and modal screens, and moves them as screens are
 * requested by name. Awake fills the map before it calls the subclass hook, so the hook can
 * already look screens up. The modal has its own pointer, so showing or closing it leaves Back's
 * pair alone.
 */
#include "games/stack/kit/TeqUIManger.h"

#include "engine/GameObject.h"
#include "engine/Log.h"

namespace stack {

void TeqUIManger::Awake() {
  // If two entries share a name, the later one wins.
  for (const UIScreen& s : UIScreens) screensDictionary[s.screenName] = s.screenGameObj;
  AwakeInit();
}

engine::GameObject* TeqUIManger::Lookup(const std::string& screen) const {
  auto it = screensDictionary.find(screen);
  if (it == screensDictionary.end() || !it->second) {
    engine::Debug::LogError("Screen does not exist");
    return nullptr;
  }
  return it->second;
}

void TeqUIManger::OpenScreen(const std::string& screen) {
  engine::GameObject* next = Lookup(screen);
  if (!next) return;
  if (openScreen) {
    openScreen->SetActive(false);
    lastScreen = openScreen;
  }
  next->SetActive(true);
  openScreen = next;
}

void TeqUIManger::Back() {
  if (lastScreen) lastScreen->SetActive(true);
  if (openScreen) openScreen->SetActive(false);
  // The swap makes a second Back undo the first: from HUD to HomeScreen, then to HUD again.
  std::swap(lastScreen, openScreen);
}

void TeqUIManger::OpenModal(const std::string& screen) {
  engine::GameObject* modal = Lookup(screen);
  if (!modal) return;
  modal->SetActive(true);
  modalScreen = modal;
}

void TeqUIManger::CloseModal() {
  if (modalScreen) modalScreen->SetActive(false);
}

}  // namespace stack
