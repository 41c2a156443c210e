/*
 * Checks that the option parser keeps a web address for the store page and refuses other schemes,
 * spaces, bare hosts, empty text and a missing value.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace {

TEST(StorePageOption, TakesAWebAddressAndRefusesAnythingElse) {
  const auto ok = app::ParseOptions({"--store-page", "https://example.org/dev?id=1"});
  ASSERT_TRUE(ok.options) << ok.error;
  EXPECT_EQ(ok.options->storePage, "https://example.org/dev?id=1");
  // Reading options without a check relies on an empty command line being accepted.
  EXPECT_TRUE(app::ParseOptions({}).options->storePage.empty()) << "unset keeps the runtime's default";

  for (const char* bad : {"javascript:alert(1)", "file:///etc/passwd", "https://a b", "example.org", ""}) {
    const auto r = app::ParseOptions({"--store-page", bad});
    EXPECT_FALSE(r.options) << bad;
    EXPECT_NE(r.error.find("--store-page"), std::string::npos) << bad;
  }
  EXPECT_FALSE(app::ParseOptions({"--store-page"}).options);
}

} // namespace
