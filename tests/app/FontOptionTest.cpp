/*
 * Checks that the font folder option is taken over as given, is empty by default and appears in
 * the help text.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(FontOption, NamesTheFolderOfTheUiFont) {
  const auto r = app::ParseOptions({"--font-dir", "/opt/fonts"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->fontDir, "/opt/fonts");
  EXPECT_TRUE(app::ParseOptions({}).options->fontDir.empty()) << "by default the font is looked for";
  // A missing value and an empty one must both fail with the flag named in the error.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--font-dir"}, {"--font-dir", ""}}) {
    const auto b = app::ParseOptions(bad);
    EXPECT_FALSE(b.options);
    EXPECT_NE(b.error.find("--font-dir"), std::string::npos) << b.error;
  }
  EXPECT_NE(app::HelpText().find("--font-dir"), std::string::npos);
}

} // namespace
