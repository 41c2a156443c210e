#pragma once
// Build index 2, "gameplay".
namespace tl {
class Scene;
}
class SoundManager;

namespace scenes {

// Music clip names in the clip library: the menu's and the two stage musics.
inline constexpr const char* kMenuMusic = "MenuMusic";
inline constexpr const char* kStageMusicA = "StageMusicA";
inline constexpr const char* kStageMusicB = "StageMusicB";

void BuildGameplayScene(tl::Scene& scene);
// The scene's sound manager with the effect and music clips of the clip library; the menu
// builds the same one.
SoundManager& BuildSoundManager(tl::Scene& scene);

} // namespace scenes
