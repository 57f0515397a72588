#pragma once
// The match managers of the paid game scenes with the screen objects they switch: end panels with
// their play-again and back buttons, the win and loss pictures with the prize, and the notice for
// too little gold. A game scene's builder calls one of these with its own parts.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/Math.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
namespace match {
class DunkManager;
class DunkScoreKeeper;
class Kingdunkmng;
class Stackmanager;
class Winmanager;
}  // namespace match

namespace scenes {

/// The members a paid "Dunk" scene can bind.
enum class PaidDunkMember { DunkManager, DUnkGameManager, DGameManager };

/// What a dunk scene hands its manager: its screen layer (where the panels go), the ball and the
/// score counter.
struct DunkMatchParts {
  engine::GameObject* canvas = nullptr;
  engine::GameObject* ball = nullptr;
  match::DunkScoreKeeper* score = nullptr;
};

/// Adds the member to managerObject with its panels on the scene's canvas.
match::DunkManager* AddDunkManager(PaidDunkMember member, engine::GameObject* managerObject,
                                   const DunkMatchParts& parts);
/// Adds the king-dunk manager to managerObject with its panels on the scene's canvas.
match::Kingdunkmng* AddKingdunkmng(engine::GameObject* managerObject, const DunkMatchParts& parts);
/// Adds the stack manager to managerObject with its panels on canvas; it hides gameplay when
/// the game ends and wins when scoretext shows winscore.
match::Stackmanager* AddStackmanager(engine::GameObject* managerObject, engine::GameObject* canvas,
                                     engine::GameObject* gameplay, engine::Text* scoretext,
                                     int32_t winscore);
/// Gives a staked match its Back button at backAt on canvas, with the question Back asks while
/// leaving would forfeit the stake (stakeAtRisk); holdInput holds the game's input while it
/// asks.
void AddLeave(engine::GameObject* managerObject, engine::GameObject* canvas, engine::Vector2 backAt,
              const std::string& stake, std::function<bool()> stakeAtRisk,
              std::function<void()> leave, std::function<void(bool)> holdInput);
/// A row at height y on canvas that says what the match is played for and what wins it: the
/// stake (gold, or one diamond while isDiamond says so) and the target, counted in targetUnit.
void AddStakeAndTarget(engine::GameObject* canvas, float y, std::function<bool()> isDiamond,
                       int32_t target, const std::string& targetUnit);
/// The names a free game's result objects go by in its scene.
struct FreeResultNames {
  const char* root;
  const char* win;
  const char* loss;
};
/// A free game's result screen, hidden, with the same layout as every staked game's: the
/// picture that says how the game ended (and that it was free) over a card with Play again
/// (free: loads againScene) and Back. The pictures are the card's children, or with flat (the
/// stack's strips) the canvas's.
struct FreeResult {
  engine::GameObject* root;  // the card; the manager shows one of the pictures with it
  engine::GameObject* win;
  engine::GameObject* loss;
};
FreeResult AddFreeResult(engine::GameObject* canvas, const FreeResultNames& names,
                         const std::string& againScene, std::function<void()> back,
                         const std::string& winCaption, const std::string& lossCaption,
                         bool flat = false);
/// Gives the tower manager its result screens, pictures, prize and notice on canvas.
void AddTowerPanels(match::Winmanager* m, engine::GameObject* canvas);

}  // namespace scenes
