#pragma once
// The result panel's display steps. They run DistanceCount, coinCount, BestScoreCount,
// showButtons, none: not in their numeric order.
enum class GameEndStep { coinCount = 0, DistanceCount = 1, BestScoreCount = 2, showButtons = 3, none = 4 };
