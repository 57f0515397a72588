#pragma once
// The game history screen: per game and per stake, rounds played, won and lost, the totals, the
// last audit line and the gold won and lost in total. Read-only: when shown it refreshes the
// hub's record from the server and fills its texts once, as soon as that read is over.

#include <string>

#include "engine/Component.h"

namespace engine {
class Text;
}

namespace engagement {

class Gamehistory : public engine::Component {
 public:
  /// The texts still have to be filled from the refreshed record.
  bool once = true;

  // One text per hub counter, named like it: tower (s), dunk (d), stack (c); stake 00 is the
  // one-diamond game.
  engine::Text *s10 = nullptr, *s10w = nullptr, *s10l = nullptr;
  engine::Text *s50 = nullptr, *s50w = nullptr, *s50l = nullptr;
  engine::Text *s20 = nullptr, *s20w = nullptr, *s20l = nullptr;
  engine::Text *s00 = nullptr, *s00w = nullptr, *s00l = nullptr;
  engine::Text *s100 = nullptr, *s100w = nullptr, *s100l = nullptr;
  engine::Text *s200 = nullptr, *s200w = nullptr, *s200l = nullptr;
  engine::Text *s500 = nullptr, *s500w = nullptr, *s500l = nullptr;
  engine::Text *d10 = nullptr, *d10w = nullptr, *d10l = nullptr;
  engine::Text *d50 = nullptr, *d50w = nullptr, *d50l = nullptr;
  engine::Text *d20 = nullptr, *d20w = nullptr, *d20l = nullptr;
  engine::Text *d00 = nullptr, *d00w = nullptr, *d00l = nullptr;
  engine::Text *d100 = nullptr, *d100w = nullptr, *d100l = nullptr;
  engine::Text *d200 = nullptr, *d200w = nullptr, *d200l = nullptr;
  engine::Text *d500 = nullptr, *d500w = nullptr, *d500l = nullptr;
  engine::Text *c10 = nullptr, *c10w = nullptr, *c10l = nullptr;
  engine::Text *c50 = nullptr, *c50w = nullptr, *c50l = nullptr;
  engine::Text *c20 = nullptr, *c20w = nullptr, *c20l = nullptr;
  engine::Text *c00 = nullptr, *c00w = nullptr, *c00l = nullptr;
  engine::Text *c100 = nullptr, *c100w = nullptr, *c100l = nullptr;
  engine::Text *c200 = nullptr, *c200w = nullptr, *c200l = nullptr;
  engine::Text *c500 = nullptr, *c500w = nullptr, *c500l = nullptr;
  // Per-game totals: played, won, lost.
  engine::Text *stotatl = nullptr, *stotaltw = nullptr, *stotaltl = nullptr;  // tower
  engine::Text *stotald = nullptr, *stotaldw = nullptr, *stotaldl = nullptr;  // dunk
  engine::Text *ctotal = nullptr, *ctotalw = nullptr, *ctotall = nullptr;     // stack
  // The king dunk, paid with 2 gold (KD) and opened by advertisements (ka): played, won, lost.
  engine::Text *KD = nullptr, *KDW = nullptr, *KDL = nullptr;
  engine::Text *ka = nullptr, *kaw = nullptr, *kal = nullptr;
  engine::Text* lastgame = nullptr;       // the last game (the audit line) in the player's words
  engine::Text* totalwingold = nullptr;   // gold won in total
  engine::Text* totalloosgold = nullptr;  // gold lost in total

  /// Starts the hub's refresh and sets once.
  void OnEnable() override;
  /// Fills the texts once the refresh is over (the busy message is hidden).
  void Update() override;

  /// Fills every text from the hub.
  void Synctexts();
  /// The back button: loads the hub.
  void Mainscene();

  /// The text field named like a hub counter ("s10", "d00w", "c500l", "KDW", "kal"), for the
  /// screen's builder; null for any other name.
  engine::Text** TextField(const std::string& counter);
};

}  // namespace engagement
