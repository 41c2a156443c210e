#pragma once
// Build index 2, "gameplay".
namespace tl {
class Scene;
}

namespace scenes {

// Music clip names in the clip library: the menu's and the two stage musics.
inline constexpr const char* kMenuMusic = "MenuMusic";
inline constexpr const char* kStageMusicA = "StageMusicA";
inline constexpr const char* kStageMusicB = "StageMusicB";

void BuildGameplayScene(tl::Scene& scene);

} // namespace scenes
