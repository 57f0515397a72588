/*
 * Keeps a game's score and cash in memory, fed by GameplayController after each placed slab, and
 * merges them into the stored player data when GameOver is raised. The handlers capture this
 * object, so OnDestroy unsubscribes them.
 */
#include "games/stack/ScoreAndCashManager.h"

#include "games/stack/GameManager.h"
#include "games/stack/kit/PlayerDataHandler.h"
#include "games/stack/kit/UIManager.h"

namespace stack {

void ScoreAndCashManager::Start() {
  if (GameManager* g = GameManager::Instance()) {
    subscriptions_[0] = g->GameOver.AddListener([this] { GameOver(); });
    subscriptions_[1] = g->GameStarted.AddListener([this] { ResetScore(); });
  }
}

void ScoreAndCashManager::OnDestroy() {
  if (GameManager* g = GameManager::instance.get()) {
    g->GameOver.RemoveListener(subscriptions_[0]);
    g->GameStarted.RemoveListener(subscriptions_[1]);
  }
  if (instance.get() == this) instance = nullptr;
}

void ScoreAndCashManager::UpdateScore() {
  currentScore += scoreUnit;
  // With scoreUnit 1 and a frequency of 5, ten slabs earn 2 cash, at scores 5 and 10.
  if (cashUpdateFrequency != 0 && currentScore % cashUpdateFrequency == 0) currentCash += 1;
  if (UIManager* ui = UIManager::Instance) ui->UpdateHudData(currentScore, currentCash);
}

void ScoreAndCashManager::ResetScore() {
  currentScore = 0;
  currentCash = 0;
}

void ScoreAndCashManager::GameOver() {
  PlayerData& d = PlayerDataHandler::Instance().data;
  // An equal score is no new record. If neither the record nor the cash changes, no save is
  // scheduled.
  if (currentScore > d.highScore) {
    d.highScore = currentScore;
    if (currentCash > 0) d.cash += currentCash;
    Invoke([this] { SaveData(); }, 2);
  } else if (currentCash > 0) {
    d.cash += currentCash;
    Invoke([this] { SaveData(); }, 2);
  }
  // The data was changed in place above, so the screen shows the new totals before the delayed
  // save has run.
  if (UIManager* ui = UIManager::Instance)
    ui->UpdateGameOverData(currentScore, d.highScore, d.cash);
}

void ScoreAndCashManager::SaveData() {
  PlayerDataHandler::Instance().SaveData();
}

}  // namespace stack
