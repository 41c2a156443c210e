// The scene UI kit: what its pieces do with a tap laid over a button, and the sprites its
// panels share.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/UiKit.h"
#include "tests/platform/UiTestSupport.h"

namespace {
using scenes::UiKit;
using testing_support::UiTest;
using tl::GameObject;
using V = std::vector<std::string>;

class UiKitTest : public UiTest {
protected:
  // Built at the first call, so it takes the scene that stands by then; after a relaunch it must
  // be fetched again rather than kept as a reference.
  UiKit& kit() {
    if (!kit_) kit_ = std::make_unique<UiKit>(scene());
    return *kit_;
  }
  // A fresh launch with an empty canvas, for the next case of a table.
  void relaunch() {
    // The kit was made over the old scene, so it goes before SetUp builds the next one; the next
    // kit() call makes a new kit.
    kit_.reset();
    UiTest::SetUp();
  }

private:
  std::unique_ptr<UiKit> kit_;
};

TEST_F(UiKitTest, AKitButtonIsClickedThroughItsCaption) {
  kit().Btn("PlayBtn", *canvasObject, {0.5f, 0.5f}, {0, 0}, {560, 210}, scenes::palette::kGold, "PLAY", 104,
            *handler, "OnButtonClick", "Play");
  frames(1);
  // The control is found by the text it sends, "Play", not by its object name "PlayBtn".
  ASSERT_TRUE(ui().LocateControl("Play").has_value()) << "a replay finds it by what it sends";
  tap(*ui().LocateControl("Play"));
  EXPECT_EQ(handler->names, V{"Play"});
}

// Each piece laid over a button: decoration lets the tap through, a popup's layers stop it.
TEST_F(UiKitTest, PiecesOverAButtonLetTheTapThroughOrStopItAsAPanelNeeds) {
  using scenes::palette::kCard;
  // lay puts the piece over the target under the given parent; the popup case ignores that parent
  // and shades a canvas of its own.
  struct Case {
    const char* piece;
    std::function<void(UiKit&, GameObject&)> lay;
    bool reachesButton;
  };
  const Case cases[] = {
      {"label",
       [](UiKit& k, GameObject& p) {
         k.Label("Over", p, {0.5f, 0.5f}, {0, 0}, {600, 300}, "hi", 40, kCard);
       },
       true},
      {"box",
       [](UiKit& k, GameObject& p) {
         k.Box("Over", p, {0.5f, 0.5f}, {0, 0}, {600, 300}, kCard, 40);
       },
       true},
      {"blocking box",
       [](UiKit& k, GameObject& p) {
         k.Box("Over", p, {0.5f, 0.5f}, {0, 0}, {600, 300}, kCard, 40, true);
       },
       false},
      {"shade", [](UiKit& k, GameObject& p) { k.Shade(p); }, false},
      {"card",
       [](UiKit& k, GameObject& p) {
         k.Card("Over", p, {0, 0}, {600, 300}, "Title");
       },
       false},
      {"shade on a popup canvas", [](UiKit& k, GameObject&) { k.Shade(k.Canvas("PopupCanvas", 2)); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.piece);
    relaunch();
    tl::Button& target = kit().Btn("Target", *canvasObject, {0.5f, 0.5f}, {0, 0}, {300, 120},
                                   scenes::palette::kBlue, "Go", 40, *handler, "OnButtonClick", "Go");
    frames(1);
    // Taken before the piece is laid over the target. The label and the boxes, 600 by 300 around
    // the same centre, cover the 300 by 120 target whole.
    const tl::Vec2 at = centerOf(target.gameObject());
    c.lay(kit(), *canvasObject);
    frames(1);
    tap(at);
    // The handler records a name for a click it gets, so an empty list means the piece stopped the
    // tap.
    EXPECT_EQ(handler->names.size(), c.reachesButton ? 1U : 0U);
  }
}

TEST_F(UiKitTest, BoxesOfOneSizeAndRoundnessShareOneSprite) {
  using scenes::palette::kRow;
  tl::Image& a = kit().Box("A", *canvasObject, {0.5f, 0.5f}, {0, 0}, {800, 160}, kRow, 40);
  tl::Image& b = kit().Box("B", *canvasObject, {0.5f, 0.5f}, {0, 200}, {800, 160}, kRow, 40);
  tl::Image& rounder = kit().Box("C", *canvasObject, {0.5f, 0.5f}, {0, 400}, {800, 160}, kRow, 60);
  tl::Image& square = kit().Box("D", *canvasObject, {0.5f, 0.5f}, {0, 600}, {800, 160}, kRow, 0);
  // Without this check two null sprites would pass as shared.
  ASSERT_NE(a.sprite, nullptr);
  EXPECT_EQ(a.sprite, b.sprite);
  EXPECT_NE(a.sprite, rounder.sprite);
  EXPECT_EQ(square.sprite, nullptr) << "a square box is a plain rectangle";
}

} // namespace
