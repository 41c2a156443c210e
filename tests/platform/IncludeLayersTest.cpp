// The layers of the tree, held by what each file includes: the runtime knows no game code,
// game code knows no backend, the core knows only itself and the services, and the
// runtime's modules reach no window or GL code.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
  std::string file; // relative to the source root
  int line = 0;
  std::string target; // as written, without the quotes or brackets
};

std::vector<Include> IncludesUnder(const std::string& folder) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  const fs::path root(TRILANE_SOURCE_DIR);
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
    const auto ext = entry.path().extension();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
      std::smatch m;
      if (std::regex_search(text, m, kInclude))
        out.push_back({fs::relative(entry.path(), root).generic_string(), n, m[1].str()});
    }
  }
  std::sort(out.begin(), out.end(), [](const Include& a, const Include& b) { return a.file < b.file; });
  return out;
}

bool StartsWithAny(const std::string& text, const std::vector<std::string>& prefixes) {
  return std::any_of(prefixes.begin(), prefixes.end(),
                     [&](const std::string& p) { return text.rfind(p, 0) == 0; });
}

const std::vector<std::string> kGameFolders = {"data/",   "play/",  "screens/", "services/",
                                               "scenes/", "tools/", "app/"};
const std::vector<std::string> kBackends = {"platform/gl/", "platform/sdl/", "SDL", "GL/", "epoxy/"};

struct LayerRule {
  const char* name;
  std::vector<std::string> folders;
  // A project include ("platform/...", a game folder) must start with one of these, when given.
  std::vector<std::string> onlyFrom;
  // No include may start with one of these.
  std::vector<std::string> never;
};

void PrintTo(const LayerRule& r, std::ostream* os) { *os << r.name; }

class IncludeLayers : public ::testing::TestWithParam<LayerRule> {};

TEST_P(IncludeLayers, NoFileReachesAcrossItsLayer) {
  const LayerRule& rule = GetParam();
  std::vector<std::string> project = kGameFolders;
  project.push_back("platform/");
  for (const std::string& folder : rule.folders) {
    const auto includes = IncludesUnder(folder);
    // A rule over a folder that has gone (or moved) would hold nothing.
    EXPECT_FALSE(includes.empty()) << folder << " has no includes to check";
    for (const Include& inc : includes) {
      const bool ours = StartsWithAny(inc.target, project);
      const bool allowed = rule.onlyFrom.empty() || !ours || StartsWithAny(inc.target, rule.onlyFrom);
      EXPECT_TRUE(allowed && !StartsWithAny(inc.target, rule.never))
          << inc.file << ":" << inc.line << " includes " << inc.target;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tree, IncludeLayers,
    ::testing::Values(
        LayerRule{"RuntimeKnowsNoGameCode", {"platform"}, {}, kGameFolders},
        // The program's entry (app/) is where the backends are picked, so only it may name them.
        LayerRule{"GameCodeKnowsNoBackend",
                  {"data", "play", "screens", "services", "scenes", "tools"},
                  {},
                  kBackends},
        LayerRule{"CoreKnowsOnlyItselfAndTheServices",
                  {"platform/core"},
                  {"platform/core/", "platform/services/"},
                  kBackends},
        LayerRule{"ModulesKnowNoBackend",
                  {"platform/physics", "platform/animation", "platform/audio", "platform/render",
                   "platform/ui", "platform/services"},
                  {},
                  kBackends}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The architecture page opens with the platform tree; a folder added or renamed there
// without the page following is the drift this catches.
TEST(ArchitecturePage, NamesEveryPlatformFolder) {
  const fs::path root(TRILANE_SOURCE_DIR);
  std::ifstream in(root / "docs/architecture.md");
  ASSERT_TRUE(in) << "docs/architecture.md";
  const std::string page((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const auto& entry : fs::directory_iterator(root / "platform")) {
    if (!entry.is_directory()) continue;
    const std::string name = "platform/" + entry.path().filename().string() + "/";
    EXPECT_NE(page.find(name), std::string::npos) << name << " is not on the architecture page";
  }
}

} // namespace
