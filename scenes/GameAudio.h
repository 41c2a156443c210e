#pragma once
// The game's sounds and music, made in code. Clips live in the runtime's clip library:
// the first request makes a clip (its samples are rendered only when a device plays it),
// later requests share it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Audio.h"

namespace scenes {

// The sound manager's effect names, in the order its two lists hold them.
const std::vector<std::string>& GameClipNames();
// The effect of that exact name (a clip already in the library under it is kept), or
// nullptr for a name the game does not have.
tl::AudioClipPtr GameClip(std::string_view name);

inline constexpr int kMenuMusicEntry = 0;
inline constexpr int kStageMusicAEntry = 1; // stages 0, 1, 2, 5, 6, 8, 9: two beats = 0.96 s
inline constexpr int kStageMusicBEntry = 2; // stages 3, 4, 7: two beats = 0.9375 s
// The sound manager's three music entries, in the library under the names of
// scenes/GameplayScene.h; a clip already there under that name (a test's) is kept.
// nullptr outside 0..2.
tl::AudioClipPtr GameMusic(int entry);
// Starts making the three music loops ahead, the menu's first, for a device that plays
// them, so the frame that first plays one does not wait for its rendering.
void PrepareGameMusic();
// The tempo of a music entry in beats per minute (0 outside 0..2).
double GameMusicTempo(int entry);

} // namespace scenes
