#pragma once
// The dunk scenes: "Dunk" (staked and one-diamond), "KINGDUNK" and the free practice scene
// "FreeDunk". Each has the ball with its path dots, a column of baskets (the first from the
// basket pool) with rims, a net trigger and some stars, walls, a floor, the climbing camera
// with its clearing zone, and the score, star balance and sound keepers. The overlay canvas is
// added by the app's scene registration, as for every scene.
//
// The paid scenes' match manager is not built here: the scene asks a seam for it, so whichever
// manager the app binds (or a test's stand-in) is what the ball, the score keeper and the
// swinging baskets report to and read their difficulty flags from.

#include <functional>

namespace engine {
class GameObject;
}
namespace match {
class DunkMatch;
}
namespace dunk {
class ScoreManager;
}

namespace scenes {

enum class DunkSceneKind { Dunk, KingDunk, FreeDunk };

/// What a paid scene's match manager is wired to.
struct DunkSceneParts {
  /// The scene's screen layer ("Canvas"), where the manager's end panels go.
  engine::GameObject* canvas = nullptr;
  /// The ball ("Ball"), which the manager hides when the match ends.
  engine::GameObject* ball = nullptr;
  /// The score keeper, whose ScoreValue the manager books.
  dunk::ScoreManager* scoreManager = nullptr;
};

/// Adds the scene's match manager to managerObject (named "GameManager") and answers it; its end
/// panels and its back button go on parts.canvas. It runs while the scene is being built, so the
/// manager wakes with the rest of the scene, before the ball and the baskets first read its
/// difficulty flags.
using DunkManagerSeam = std::function<match::DunkMatch*(engine::GameObject* managerObject,
                                                        const DunkSceneParts& parts)>;

/// Builds one dunk scene into the scene being loaded. The paid kinds take their manager from
/// addManager (none bound when it is empty); FreeDunk builds its own FreeDunk and ignores it.
void BuildDunkScene(DunkSceneKind kind, const DunkManagerSeam& addManager = {});

}  // namespace scenes
