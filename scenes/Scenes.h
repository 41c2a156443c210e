#pragma once
// Registers every scene of the game with its build index and name.
namespace tl {
class Runtime;
}

namespace scenes {

inline constexpr int kStartupBuildIndex = 0;
inline constexpr int kMainMenuBuildIndex = 1;
inline constexpr int kGameplayBuildIndex = 2;
inline constexpr int kIngameLoadingBuildIndex = 3;

void RegisterAll(tl::Runtime& runtime);

} // namespace scenes
