/*
 * Carries the steps that dunk managers share when a match ends. EndPlay sets clearbaskets, which
 * Update then acts on in every frame, and the score comes from scoreManager, or counts as 0 when
 * none is bound.
 */
#include "match/DunkMatchManager.h"

#include "engine/Object.h"
#include "engine/SceneManager.h"
#include "match/DunkScoreKeeper.h"
#include "platform/System.h"
#include "records/SceneNames.h"
#include "replay/CurrentMatch.h"

namespace match {

void DunkMatchManager::Update() {
  if (!clearbaskets) return;
  // The search is repeated each frame, so baskets that become active after the end are hidden too.
  for (engine::GameObject* basket : engine::Object::FindGameObjectsWithTag("basket"))
    basket->SetActive(false);
}

void DunkMatchManager::Mainscene() {
  engine::SceneManager::LoadScene(records::scene::kMainscen);
}

void DunkMatchManager::OpenURL(const std::string& url) {
  platform::System::OpenURL(url);
}

void DunkMatchManager::Play() {}

void DunkMatchManager::EndPlay(bool won) {
  if (replay::Match* match = replay::CurrentMatch())
    match->Report(won ? replay::Outcome::Win : replay::Outcome::Loss,
                  scoreManager ? scoreManager->CurrentScore() : 0);
  clearbaskets = true;
  BALL->SetActive(false);
}

std::string DunkMatchManager::ScoreText() const {
  return std::to_string(scoreManager ? scoreManager->CurrentScore() : 0);
}

void DunkMatchManager::UpdateBestScore() {
  if (scoreManager) scoreManager->UpdateBestScoreUI();
}

}  // namespace match
