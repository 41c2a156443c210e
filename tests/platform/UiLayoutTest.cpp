// Canvas scaling, anchors, pivots, scale and draw order.
#include <gtest/gtest.h>

#include "platform/core/Time.h"
#include "tests/platform/UiTestSupport.h"

namespace {
using testing_support::UiTest;
using tl::UiRect;
using tl::Vec2;

void ExpectRect(const UiRect& got, const UiRect& want) {
  EXPECT_NEAR(got.x, want.x, 0.01f);
  EXPECT_NEAR(got.y, want.y, 0.01f);
  EXPECT_NEAR(got.w, want.w, 0.01f);
  EXPECT_NEAR(got.h, want.h, 0.01f);
}

struct WindowCase {
  int w, h;
  float scale; // pixels per canvas unit
};

class UiLayout : public UiTest, public ::testing::WithParamInterface<WindowCase> {};

// The reference area always fits; the canvas covers the whole window.
TEST_P(UiLayout, AnchorsPivotsAndScalingFollowTheWindow) {
  const WindowCase c = GetParam();
  window(c.w, c.h);
  const float s = c.scale;
  ASSERT_FLOAT_EQ(tl::Canvas::ScaleFor(c.w, c.h), s);
  const float W = static_cast<float>(c.w), H = static_cast<float>(c.h);

  auto& full = scene().CreateObject("Full", canvasObject);
  full.AddComponent<tl::RectTransform>().Fill();
  auto& centre = element("Centre", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 100});
  auto& topLeft = element("TopLeft", nullptr, {0, 1}, {20, -30}, {100, 50});
  auto& bottomRight = element("BottomRight", nullptr, {1, 0}, {-10, 10}, {100, 50});
  // A bar across the top with 40-unit margins, 150 units high, pivot at its top.
  auto& bar = scene().CreateObject("Bar", canvasObject);
  auto& barRt = bar.AddComponent<tl::RectTransform>();
  barRt.anchorMin = {0, 1};
  barRt.anchorMax = {1, 1};
  barRt.pivot = {0.5f, 1};
  barRt.sizeDelta = {-80, 150};
  barRt.anchoredPosition = {0, -40};
  // A centred child of the bar, offset by its Transform as a tween would move it.
  auto& inBar = element("InBar", &bar, {0.5f, 0.5f}, {0, 0}, {50, 50});
  inBar.transform().setLocalPosition({10, 0, 0});

  ExpectRect(*ui().WindowRect(full), {0, 0, W, H});
  ExpectRect(*ui().WindowRect(centre), {W / 2 - 100 * s, H / 2 - 50 * s, 200 * s, 100 * s});
  ExpectRect(*ui().WindowRect(topLeft), {20 * s, 30 * s, 100 * s, 50 * s});
  ExpectRect(*ui().WindowRect(bottomRight), {W - 110 * s, H - 60 * s, 100 * s, 50 * s});
  ExpectRect(*ui().WindowRect(bar), {40 * s, 40 * s, W - 80 * s, 150 * s});
  ExpectRect(*ui().WindowRect(inBar), {W / 2 - 15 * s, 115 * s - 25 * s, 50 * s, 50 * s});
}

INSTANTIATE_TEST_SUITE_P(Windows, UiLayout,
                         ::testing::Values(WindowCase{1080, 1920, 1.0f}, WindowCase{540, 960, 0.5f},
                                           // Wider than 9:16 but still tall: height decides.
                                           WindowCase{900, 1000, 1000.0f / 1920.0f},
                                           // Wider than tall: the wide reference of 1920 x 1200,
                                           // by width at 5:4 and by height at 16:9.
                                           WindowCase{1280, 1024, 1280.0f / 1920.0f},
                                           WindowCase{960, 540, 540.0f / 1200.0f},
                                           // Taller: width decides, the canvas grows in height.
                                           WindowCase{720, 1600, 720.0f / 1080.0f}),
                         [](const auto& testCase) {
                           return std::to_string(testCase.param.w) + "x" + std::to_string(testCase.param.h);
                         });

// A wide placement is used only while the window is wider than tall; a rectangle that
// shrinks to fit does so evenly about its pivot, only as far as its parent less the margin
// needs, and its children go with it.
TEST_F(UiTest, AWidePlacementAndShrinkingToFitFollowTheWindowsShape) {
  auto& card = element("Card", nullptr, {0.5f, 0.5f}, {0, 0}, {800, 1600});
  auto& rect = *card.GetComponent<tl::RectTransform>();
  rect.PlaceWide({1, 0.5f}, {-500, 0}, {800, 1600});
  rect.shrinkToFit = true;
  rect.fitMargin = {40, 100};
  auto& corner = element("Corner", &card, {1, 1}, {0, 0}, {100, 100});

  window(1080, 1920); // tall: its own placement, and it fits
  ExpectRect(*ui().WindowRect(card), {140, 160, 800, 1600});
  ExpectRect(*ui().WindowRect(corner), {840, 160, 100, 100});

  window(1920, 1200); // wide at the reference: on the right, 1000 units of height for 1600
  const float s = 1000.0f / 1600.0f;
  ExpectRect(*ui().WindowRect(card), {1420 - 400 * s, 100, 800 * s, 1000});
  ExpectRect(*ui().WindowRect(corner), {1420 + 300 * s, 100, 100 * s, 100 * s});

  window(960, 540); // the same at half the pixels per unit and a wider canvas
  const float px = 540.0f / 1200.0f;
  ExpectRect(*ui().WindowRect(card), {960 - (500 + 400 * s) * px, 100 * px, 800 * s * px, 1000 * px});
}

TEST_F(UiTest, ScaleShrinksAPanelAndItsChildrenAboutThePivot) {
  window(1080, 1920);
  auto& panel = element("Panel", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 200});
  auto& child = element("Child", &panel, {1, 1}, {0, 0}, {100, 100}); // pivot at its top right
  panel.transform().setLocalScale({0.5f, 0.5f, 1});
  ExpectRect(*ui().WindowRect(panel), {540 - 100, 960 - 50, 200, 100});
  ExpectRect(*ui().WindowRect(child), {640 - 50, 910, 50, 50});

  // A scale of 0 hides a panel: nothing of it is drawn and nothing under it is hit.
  panel.AddComponent<tl::Image>();
  child.AddComponent<tl::Image>();
  panel.transform().setLocalScale({0, 0, 0});
  frames(1);
  EXPECT_EQ(drawn("Panel"), nullptr);
  EXPECT_EQ(drawn("Child"), nullptr);
  EXPECT_EQ(ui().Raycast({540, 960}), nullptr);
}

TEST_F(UiTest, DrawOrderIsHierarchyOrderThenCanvasSortOrder) {
  auto& back = image("Back", nullptr, {0.5f, 0.5f}, {0, 0}, {500, 500});
  image("BackChild", &back.gameObject(), {0.5f, 0.5f}, {0, 0}, {100, 100});
  image("Front", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 300});

  // A second canvas enabled later draws on top at the same order, below at a lower one.
  auto& overlayObject = scene().CreateObject("Overlay");
  auto& overlay = overlayObject.AddComponent<tl::Canvas>();
  image("OverlayImage", &overlayObject, {0.5f, 0.5f}, {0, 0}, {50, 50});

  auto names = [&] {
    frames(1);
    std::vector<std::string> out;
    for (const auto& item : ui().drawList().items)
      out.push_back(item.object->name());
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(names(), (V{"Back", "BackChild", "Front", "OverlayImage"}));
  EXPECT_EQ(ui().Raycast({540, 960})->name(), "OverlayImage");

  overlay.sortingOrder = -1;
  EXPECT_EQ(names(), (V{"OverlayImage", "Back", "BackChild", "Front"}));
  EXPECT_EQ(ui().Raycast({540, 960})->name(), "Front");

  // Inactive objects and disabled graphics are neither drawn nor hit.
  back.gameObject().transform().GetChild(0).gameObject().SetActive(false);
  ui().Raycast({0, 0});
  runtime->Find("Front")->GetComponent<tl::Image>()->setEnabled(false);
  EXPECT_EQ(names(), (V{"OverlayImage", "Back"}));
  EXPECT_EQ(ui().Raycast({540, 960})->name(), "Back");
}

TEST_F(UiTest, HitTestingSkipsLabelsNonTargetsAndGroupsThatLetThePointerThrough) {
  auto& under = image("Under", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto& cover = image("Cover", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400});
  auto& label = element("Label", nullptr, {0.5f, 0.5f}, {0, 0}, {400, 400}).AddComponent<tl::Text>();
  label.text("Hello");
  const Vec2 c{540, 960};
  EXPECT_EQ(ui().Raycast(c), &cover) << "a label lets the pointer through by default";
  EXPECT_EQ(ui().Raycast({540 + 201, 960}), nullptr);

  cover.raycastTarget = false;
  EXPECT_EQ(ui().Raycast(c), &under);
  cover.raycastTarget = true;
  auto& group = cover.gameObject().AddComponent<tl::CanvasGroup>();
  group.blocksRaycasts = false;
  EXPECT_EQ(ui().Raycast(c), &under);
  EXPECT_FALSE(ui().Raycast({0, 0}));

  runtime->input().queue({tl::InputEvent::Kind::PointerMove, c, {}});
  frames(1);
  EXPECT_TRUE(ui().IsPointerOverUi());
  runtime->input().queue({tl::InputEvent::Kind::PointerMove, {5, 5}, {}});
  frames(1);
  EXPECT_FALSE(ui().IsPointerOverUi());
}

TEST_F(UiTest, DrawListCarriesColoursAlphaTextAndFontSizeInPixels) {
  window(540, 960);
  auto& img = image("Img", nullptr, {0.5f, 0.5f}, {0, 0}, {200, 200});
  img.color(tl::Color{1, 0, 0, 0.8f});
  auto& text = element("Title", nullptr, {0.5f, 1}, {0, -100}, {800, 120}).AddComponent<tl::Text>();
  text.text("01 SQUARE's DREAM");
  text.fontSize = 60;
  text.fontStyle = tl::FontStyle::Bold;
  text.alignment = tl::TextAnchor::MiddleCenter;
  text.color(tl::Color{0, 0, 1, 1});
  auto& group = canvasObject->AddComponent<tl::CanvasGroup>();
  group.alpha(0.5f);
  frames(1);

  const auto* i = drawn("Img");
  ASSERT_NE(i, nullptr);
  EXPECT_EQ(i->kind, tl::UiDrawItem::Kind::Rect);
  EXPECT_FLOAT_EQ(i->color.r, 1);
  EXPECT_FLOAT_EQ(i->color.a, 0.4f);
  const auto* t = drawn("Title");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->kind, tl::UiDrawItem::Kind::Text);
  EXPECT_EQ(t->text, "01 SQUARE's DREAM");
  EXPECT_FLOAT_EQ(t->pixelSize, 30);
  EXPECT_TRUE(t->bold);
  EXPECT_EQ(t->alignment, tl::TextAnchor::MiddleCenter);
  EXPECT_FLOAT_EQ(t->color.a, 0.5f);

  // A fully transparent group draws nothing; an empty label draws nothing.
  group.alpha(0);
  frames(1);
  EXPECT_TRUE(ui().drawList().items.empty());
  group.alpha(1);
  text.text("");
  frames(1);
  EXPECT_EQ(drawn("Title"), nullptr);
}

TEST_F(UiTest, ACapitalsLabelDrawsItsTextInCapitalsAndKeepsItAsSet) {
  window(540, 960);
  auto& text = element("Title", nullptr, {0.5f, 1}, {0, -100}, {800, 120}).AddComponent<tl::Text>();
  text.upperCase = true;
  text.text("01 SQUARE's DREAM");
  frames(1);
  ASSERT_NE(drawn("Title"), nullptr);
  EXPECT_EQ(drawn("Title")->text, "01 SQUARE'S DREAM");
  EXPECT_EQ(text.text(), "01 SQUARE's DREAM");
  // A new text is shown in capitals too, not the one shown before.
  text.text("08 flower");
  frames(1);
  ASSERT_NE(drawn("Title"), nullptr);
  EXPECT_EQ(drawn("Title")->text, "08 FLOWER");
}

TEST_F(UiTest, BestFitShrinksLongTextsWithinItsBoundsAndLeavesShortOnesAtTheMaximum) {
  auto& text = element("Fit", nullptr, {0.5f, 0.5f}, {0, 0}, {300, 80}).AddComponent<tl::Text>();
  text.resizeTextForBestFit = true;
  text.resizeTextMinSize = 10;
  text.resizeTextMaxSize = 60;
  const tl::UiTextMetrics m;
  text.text("7");
  EXPECT_EQ(text.FittedFontSize({300, 80}, m), 60);
  text.text("A LONG STAGE TITLE THAT NEEDS ROOM");
  const int fitted = text.FittedFontSize({300, 80}, m);
  EXPECT_LT(fitted, 60);
  EXPECT_GE(fitted, 10);
  // What it chose fits; one size more would not.
  int lines = 0;
  float widest = 0;
  tl::ForEachTextLine(text.text(), 300, static_cast<float>(fitted), false, m, [&](std::string_view l) {
    ++lines;
    widest = std::max(widest, m.TextWidth(l, static_cast<float>(fitted), false));
  });
  EXPECT_LE(widest, 300);
  EXPECT_LE(m.LineHeight(static_cast<float>(fitted), false) * static_cast<float>(lines), 80.01f);
  text.resizeTextForBestFit = false;
  EXPECT_EQ(text.FittedFontSize({300, 80}, m), text.fontSize);
}

TEST(UiText, LinesBreakAtSpacesAndNewlinesAndKeepLongWordsWhole) {
  const tl::UiTextMetrics m;
  auto lines = [&](std::string_view s, float width) {
    std::vector<std::string> out;
    tl::ForEachTextLine(s, width, 10, false, m, [&](std::string_view l) { out.emplace_back(l); });
    return out;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(lines("one two", 0), V{"one two"});
  EXPECT_EQ(lines("one\ntwo", 0), (V{"one", "two"}));
  EXPECT_EQ(lines("one \r\n two", 0), (V{"one ", " two"})) << "a carriage return draws nothing";
  const float oneWord = m.TextWidth("three", 10, false);
  EXPECT_EQ(lines("three three three", oneWord + 1), (V{"three", "three", "three"}));
  EXPECT_EQ(lines("unbreakable", 5), V{"unbreakable"});
  EXPECT_EQ(lines("", 100), V{""});
}

} // namespace
