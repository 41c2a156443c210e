#pragma once
// Registers every scene of the game with its build index and name.
namespace tl {
class Runtime;
}

namespace scenes {

inline constexpr int kStartupBuildIndex = 0;

void RegisterAll(tl::Runtime& runtime);

} // namespace scenes
