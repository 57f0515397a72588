#pragma once
// The sounds the stack game plays, by position and by name.

namespace stack {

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
