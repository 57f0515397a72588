#pragma once
// One named sound of the stack game.

#include <string>

namespace stack {

struct Audio {
  std::string audioName;
  /// Resource path of the clip ("Sounds/perfect").
  std::string clip;
};

/// The sounds the game plays, by position and by name.
enum class AudioClips { perfect = 0, split = 1, UI = 2 };

inline const char* NameOf(AudioClips clip) {
  switch (clip) {
    case AudioClips::perfect:
      return "perfect";
    case AudioClips::split:
      return "split";
    case AudioClips::UI:
      return "UI";
  }
  return "";
}

}  // namespace stack
