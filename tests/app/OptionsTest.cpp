/*
 * Feeds argument lists straight to the option parser, without starting the program, and checks the
 * parsed values, the defaults and the refusals. A refused list yields no options but an error
 * text, which must name the flag at fault so that a player can find it.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Options.h"
#include "data/StageTable.h"

namespace {

app::ParseResult Parse(const std::vector<std::string>& args) { return app::ParseOptions(args); }

TEST(WindowOptions, ScreenshotsSceneAndStage) {
  const auto r = Parse({"--screenshot-at", "2.5:run.png", "--screenshot-at", "0:/tmp/a:b.png", "--scene",
                        "gameplay", "--stage", "9", "--frame-times", "frames.txt"});
  // This check must be fatal, because the lines below read through r.options, which is empty after
  // a refusal.
  ASSERT_TRUE(r.options) << r.error;
  // Also fatal, since elements 0 and 1 are indexed next; it shows too that a repeated flag adds to
  // the list instead of replacing it.
  ASSERT_EQ(r.options->screenshots.size(), 2u);
  EXPECT_DOUBLE_EQ(r.options->screenshots[0].seconds, 2.5);
  EXPECT_EQ(r.options->screenshots[0].file, "run.png");
  // Only the first colon splits: the rest belongs to the file name.
  EXPECT_EQ(r.options->screenshots[1].file, "/tmp/a:b.png");
  EXPECT_EQ(r.options->scene, "gameplay");
  EXPECT_EQ(r.options->stage, 9);
  EXPECT_EQ(r.options->frameTimesFile, "frames.txt");
}

TEST(WindowOptions, BadValuesAreRefusedWithTheFlagNamed) {
  // The times cover a missing colon, a negative number, a missing file and the inf and nan that
  // number parsers often accept. kStageCount itself is refused because it is one past the last
  // stage index.
  const std::vector<std::vector<std::string>> bad = {{"--screenshot-at", "run.png"},
                                                     {"--screenshot-at", "-1:run.png"},
                                                     {"--screenshot-at", "2:"},
                                                     {"--screenshot-at", "inf:a.png"},
                                                     {"--screenshot-at", "nan:a.png"},
                                                     {"--screenshot-at"},
                                                     {"--stage", std::to_string(kStageCount)},
                                                     {"--stage", "-1"},
                                                     {"--stage", "two"},
                                                     {"--scene", ""},
                                                     {"--scene"},
                                                     {"--frame-times", ""},
                                                     {"--frame-times"},
                                                     {"--edges", "4x"},
                                                     {"--edges", ""},
                                                     {"--edges"}};
  for (const auto& args : bad) {
    const auto r = Parse(args);
    // Some cases consist of the flag alone, so args[1] is printed only when it exists.
    EXPECT_FALSE(r.options) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_NE(r.error.find(args[0]), std::string::npos) << r.error;
  }
}

TEST(WindowOptions, EdgesTakeTheirFourNames) {
  EXPECT_EQ(Parse({}).options->edges, tl::EdgeSmoothing::Auto) << "the GL decides unless asked";
  // Walking the program's own name table brings a newly added mode under this test without an edit
  // here.
  for (const auto& [mode, name] : tl::kEdgeSmoothingNames) {
    const auto r = Parse({"--edges", std::string(name)});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->edges, mode) << name;
  }
}

TEST(WindowOptions, HelpListsThem) {
  const std::string help = app::HelpText();
  for (const char* flag : {"--screenshot-at", "--scene", "--stage", "--window", "--frame-times", "--edges"})
    EXPECT_NE(help.find(flag), std::string::npos) << flag;
}

} // namespace

namespace {

TEST(AdOptions, TheFourModesAndNothingElse) {
  EXPECT_EQ(Parse({}).options->ads, "ok") << "a player without the flag gets ads that work";
  for (const char* mode : {"ok", "none", "skip", "slow"}) {
    const auto r = Parse({"--ads", mode});
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->ads, mode);
  }
  // Unknown, empty and missing values are three separate ways to fail.
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{"--ads", "fast"}, {"--ads", ""}, {"--ads"}}) {
    const auto r = Parse(args);
    EXPECT_FALSE(r.options);
    EXPECT_NE(r.error.find("--ads"), std::string::npos) << r.error;
  }
  EXPECT_NE(app::HelpText().find("--ads"), std::string::npos);
}

} // namespace
