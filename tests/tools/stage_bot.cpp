// Plays one stage headless with the stage bot and says how it went:
//   stage_bot --stage N [--data-dir D] [--seed S]
// Prints "stage N: cleared, diamonds X/Y, game time T s" or "stage N: died at row R", then
// how fast it played: "game time per wall time: R x" (headless frames run flat out).
// Exit status: 0 for a clear with every diamond, 1 for any other run, 2 for a bad command.
// With --data-dir the run keeps its settings there (the tutorial is marked as played).
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "data/StageTable.h"
#include "platform/core/Runtime.h"
#include "support/ParseNumber.h"
#include "support/StageBot.h"

namespace {

using testing_support::ParseNumber;

int Usage(const char* why) {
  std::fprintf(stderr,
               "stage_bot: %s\nusage: stage_bot --stage N [--data-dir D] [--seed S]  (N from 0 to %d)\n", why,
               kStageCount - 1);
  return 2;
}

} // namespace

int main(int argc, char** argv) {
  int stage = -1;
  tl::RuntimeConfig config;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return Usage("every option needs a value");
    const std::string_view value = argv[++i];
    if (arg == "--stage") {
      if (!ParseNumber(value, stage) || stage < 0 || stage >= kStageCount)
        return Usage("--stage takes a stage number");
    } else if (arg == "--data-dir") {
      if (value.empty()) return Usage("--data-dir takes a folder");
      config.dataDir = std::string(value);
    } else if (arg == "--seed") {
      if (!ParseNumber(value, config.seed)) return Usage("--seed takes a whole number of 0 or more");
    } else {
      return Usage("unknown option");
    }
  }
  if (stage < 0) return Usage("--stage is required");

  tl::Runtime runtime(config);
  if (!testing_support::StageBot::LoadStage(runtime, stage)) return Usage("the gameplay scene will not load");
  testing_support::StageBot bot(runtime);
  const auto start = std::chrono::steady_clock::now();
  const testing_support::StageRun run = bot.run();
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s\n", run.line(stage).c_str());
  std::printf("game time per wall time: %.0f x (%.1f s of game in %.3f s)\n",
              wall > 0 ? run.gameTime / wall : 0.0, run.gameTime, wall);
  return run.perfect() ? 0 : 1;
}
