// Random input against the real program: each segment is a launch on the same data folder,
// replaying a random script (taps, drags, the back key, clicks on the names the game's
// buttons send) with missing controls skipped. After each segment the stored files must
// still hold: settings and game service records parse, hearts and diamonds are never below
// 0, nothing was set aside as broken. Run it on the sanitizer build to catch memory faults.
//   monkey --exe PATH [--seeds 1,2,3] [--segments N] [--seconds S] [--minutes M] [--keep]
// --minutes runs segments until that much game time has been played (an hour: --minutes 60);
// a segment ends early when a random tap lands on the exit popup's "Yes".
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Ui.h"
#include "scenes/Scenes.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

struct Config {
  std::string exe;
  std::vector<std::uint32_t> seeds{1, 2, 3};
  int segments = 3;
  double seconds = 20;
  double minutes = 0;
  bool keep = false;
};

// Every name a button of the four scenes sends, switched on or not, as a replay clicks it.
std::vector<std::string> ControlNames() {
  tl::LogCapture quiet;
  std::set<std::string> names;
  tl::Runtime runtime;
  scenes::RegisterAll(runtime);
  for (int index : {scenes::kStartupBuildIndex, scenes::kMainMenuBuildIndex, scenes::kGameplayBuildIndex,
                    scenes::kIngameLoadingBuildIndex}) {
    runtime.LoadScene(index);
    runtime.RunFrames(2);
    for (const tl::Button* b : runtime.FindObjectsOfType<tl::Button>(true))
      if (!b->controlName().empty()) names.emplace(b->controlName());
  }
  // The exit popup's "Yes" only ends the launch: clicked as often as the rest, it would end
  // most segments within seconds. Quitting is held by the program's own tests.
  names.erase("Yes");
  return {names.begin(), names.end()};
}

std::string RandomScript(std::mt19937& rng, const std::vector<std::string>& names, double seconds) {
  std::ostringstream out;
  std::uniform_real_distribution<double> x(0, 1080), y(0, 1920), gap(0.05, 0.7), length(0.05, 0.5);
  std::uniform_int_distribution<std::size_t> pick(0, names.empty() ? 0 : names.size() - 1);
  std::uniform_int_distribution<int> kind(0, 99);
  for (double t = 0.5; t < seconds; t += gap(rng)) {
    const int k = kind(rng);
    if (k < 40 && !names.empty()) {
      out << t << " click " << names[pick(rng)] << "\n";
    } else if (k < 60) {
      const double px = x(rng), py = y(rng);
      out << t << " down " << px << " " << py << "\n" << t + 0.05 << " up " << px << " " << py << "\n";
    } else if (k < 90) {
      const double d = length(rng);
      out << t << " drag " << x(rng) << " " << y(rng) << " " << x(rng) << " " << y(rng) << " " << d << "\n";
      t += d;
    } else {
      out << t << " back\n";
    }
  }
  return out.str();
}

// The frames a segment played, from the line the program logs at its end.
long long FramesPlayed(const std::string& log) {
  std::ifstream in(log);
  long long frames = 0;
  for (std::string line; std::getline(in, line);)
    if (const auto at = line.find("Ran "); at != std::string::npos)
      frames = std::atoll(line.c_str() + at + 4);
  return frames;
}

int Run(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  argv.reserve(args.size() + 1);
  for (const auto& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // A click on "More" opens the store page: a stand-in opener keeps the browser shut.
  const std::string bin = fs::path(args.back()).parent_path() / "bin";
  fs::create_directories(bin);
  std::ofstream(bin + "/xdg-open") << "#!/bin/sh\nexit 0\n";
  fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
  std::vector<std::string> env{"PATH=" + bin + ":" +
                               (std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")};
  for (char** e = environ; *e; ++e)
    if (std::string_view(*e).rfind("PATH=", 0) != 0) env.emplace_back(*e);
  std::vector<char*> envp;
  envp.reserve(env.size() + 1);
  for (auto& e : env)
    envp.push_back(e.data());
  envp.push_back(nullptr);
  if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// What must hold in the data folder after any segment; empty when it does.
std::string BrokenInvariant(const std::string& dir) {
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".broken-") != std::string::npos)
      return "the game set aside " + e.path().string();
  auto parse = [](const std::string& path) -> std::optional<nlohmann::json> {
    std::ifstream in(path);
    if (!in) return nlohmann::json::object();
    std::stringstream s;
    s << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(s.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    return doc;
  };
  const auto settings = parse(dir + "/settings.json");
  if (!settings) return "settings.json does not parse as one object";
  for (const char* key : {"playCountHeart", "totalDiamonds"}) {
    const auto it = settings->find(key);
    if (it == settings->end()) continue;
    if (!it->is_number_integer()) return std::string(key) + " is stored as " + it->dump();
    if (it->get<long long>() < 0) return std::string(key) + " is stored negative: " + it->dump();
  }
  if (!parse(dir + "/game_service.json")) return "game_service.json does not parse as one object";
  return {};
}

bool ParseArgs(int argc, char** argv, Config& c) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--exe" && hasValue) {
      c.exe = argv[++i];
    } else if (a == "--seeds" && hasValue) {
      c.seeds.clear();
      std::stringstream s(argv[++i]);
      for (std::string n; std::getline(s, n, ',');)
        c.seeds.push_back(static_cast<std::uint32_t>(std::stoul(n)));
    } else if (a == "--segments" && hasValue) {
      c.segments = std::stoi(argv[++i]);
    } else if (a == "--seconds" && hasValue) {
      c.seconds = std::stod(argv[++i]);
    } else if (a == "--minutes" && hasValue) {
      c.minutes = std::stod(argv[++i]);
    } else if (a == "--keep") {
      c.keep = true;
    } else {
      return false;
    }
  }
  return !c.exe.empty() && !c.seeds.empty() && c.segments > 0 && c.seconds > 0;
}

int Monkey(int argc, char** argv) {
  Config c;
  if (!ParseArgs(argc, argv, c)) {
    std::fprintf(stderr,
                 "usage: monkey --exe PATH [--seeds 1,2,3] [--segments N] [--seconds S] [--minutes M] "
                 "[--keep]\n");
    return 2;
  }
  const std::vector<std::string> names = ControlNames();
  std::printf("monkey: %zu control names\n", names.size());
  double played = 0;
  int segmentsRun = 0;
  for (std::uint32_t seed : c.seeds) {
    std::string dir = (fs::temp_directory_path() / "trilane-monkey-XXXXXX").string();
    if (!::mkdtemp(dir.data())) return 1;
    std::mt19937 rng(seed);
    const int segments = c.minutes > 0 ? 1 << 30 : c.segments;
    for (int segment = 0; segment < segments; ++segment) {
      if (c.minutes > 0 && played >= c.minutes * 60) break;
      const std::string script = dir + "/segment-" + std::to_string(segment) + ".txt";
      std::ofstream(script) << RandomScript(rng, names, c.seconds);
      std::vector<std::string> args{c.exe,
                                    "--headless",
                                    "--data-dir",
                                    dir + "/data",
                                    "--network",
                                    "none",
                                    "--seed",
                                    std::to_string(rng()),
                                    "--frames",
                                    std::to_string(static_cast<long long>(c.seconds * 60)),
                                    "--log",
                                    dir + "/segment-" + std::to_string(segment) + ".log",
                                    "--skip-missing-controls",
                                    "--script",
                                    script};
      // Every third launch starts in the play scene, so runs get their share of input.
      if (segment % 3 == 2) args.insert(args.begin() + 1, {"--scene", "gameplay"});
      // The script goes last: Run keeps its stand-in opener beside it.
      const int status = Run(args);
      const std::string log = dir + "/segment-" + std::to_string(segment) + ".log";
      played += static_cast<double>(FramesPlayed(log)) / 60.0;
      ++segmentsRun;
      std::string broken =
          status == 0 ? BrokenInvariant(dir + "/data") : "exit status " + std::to_string(status);
      if (!broken.empty()) {
        std::fprintf(stderr, "monkey: seed %u segment %d: %s (script, log and data kept in %s)\n", seed,
                     segment, broken.c_str(), dir.c_str());
        return 1;
      }
    }
    if (!c.keep) fs::remove_all(dir);
  }
  std::printf("monkey: %d launches, %.0f s of game time played, every invariant held\n", segmentsRun, played);
  return 0;
}
} // namespace

int main(int argc, char** argv) {
  // A full disk or a vanished temporary folder ends the run with its reason, not an abort.
  try {
    return Monkey(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "monkey: %s\n", e.what());
    return 1;
  }
}
