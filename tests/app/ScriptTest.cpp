// Replay scripts: what a line means, what is refused (with its line number), and when
// the player feeds each event to the runtime.
#include <gtest/gtest.h>

#include "app/Script.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace {
using app::ParseScript;
using app::ScriptEvent;
using app::ScriptPlayer;
using Kind = ScriptEvent::Kind;

TEST(ScriptParse, ReadsEveryEventKindAndSortsByTime) {
  const auto r = ParseScript("# a comment line\n"
                             "\n"
                             "2.5 click Play   # trailing comment\n"
                             "0.5 down 540 1500\n"
                             "0.6 move 600.5 1500\n"
                             "0.7 up 600 1500\r\n"
                             "1 drag 540 1500 900 1500 0.1\n"
                             "2 back\n"
                             "2 key Space\n"
                             "9 quit\n");
  ASSERT_TRUE(r.ok()) << r.error;
  ASSERT_EQ(r.events.size(), 8u);
  const std::vector<Kind> kinds{Kind::Down, Kind::Move, Kind::Up,    Kind::Drag,
                                Kind::Back, Kind::Key,  Kind::Click, Kind::Quit};
  for (std::size_t i = 0; i < kinds.size(); ++i)
    EXPECT_EQ(r.events[i].kind, kinds[i]) << i;
  EXPECT_EQ(r.events[1].from, tl::Vec2(600.5f, 1500.0f));
  EXPECT_EQ(r.events[3].to, tl::Vec2(900.0f, 1500.0f));
  EXPECT_DOUBLE_EQ(r.events[3].seconds, 0.1);
  EXPECT_EQ(r.events[4].line, 8) << "events at one time keep the script's order";
  EXPECT_EQ(r.events[5].name, "Space");
  EXPECT_EQ(r.events[6].name, "Play");
  EXPECT_EQ(r.events[6].line, 3);
}

TEST(ScriptParse, AMalformedLineIsRefusedWithItsNumberAndWhatIsWrong) {
  struct Case {
    const char* line;
    const char* complaint;
  };
  for (const Case& c :
       {Case{"1 jump", "unknown event 'jump'"}, Case{"x down 1 2", "'x' is not a time"},
        Case{"-1 back", "'-1' is not a time"}, Case{"nan back", "not a time"}, Case{"inf back", "not a time"},
        Case{"1", "missing"}, Case{"1 down 1", "down needs X Y"}, Case{"1 move 1 2 3", "move needs X Y"},
        Case{"1 up a b", "must be numbers"}, Case{"1 drag 1 2 3 4", "drag needs"},
        Case{"1 drag 1 2 3 4 -1", "SECONDS"}, Case{"1 drag 1 2 x 4 1", "must be numbers"},
        Case{"1 back now", "takes nothing"}, Case{"1 quit 2", "takes nothing"},
        Case{"1 key", "needs one NAME"}, Case{"1 click", "needs one NAME"},
        Case{"1 click Play Now", "needs one NAME"}, Case{"1 Down 1 2", "unknown event 'Down'"},
        // past a float's range a coordinate would turn infinite
        Case{"0 up 0 1e50", "a float can hold"}, Case{"0 down -1e39 5", "a float can hold"},
        Case{"1 drag 1 2 3.5e38 4 1", "a float can hold"},
        // off the replay screen a press would reach nothing and vanish without a word
        Case{"1 down 1081 5", "outside the replay screen of 1080 x 1920"}, Case{"1 up 5 1920.5", "outside"},
        Case{"1 move -1 5", "outside"}, Case{"1 drag 540 1500 540 2000 0.1", "outside"},
        Case{"1 drag -3 1500 540 1500 0.1", "outside"}}) {
    const auto r = ParseScript(std::string("0 back\n# fine so far\n") + c.line + "\n2 quit\n");
    EXPECT_FALSE(r.ok()) << c.line;
    EXPECT_TRUE(r.events.empty()) << c.line;
    EXPECT_EQ(r.error.rfind("line 3: ", 0), 0u) << c.line << " -> " << r.error;
    EXPECT_NE(r.error.find(c.complaint), std::string::npos) << c.line << " -> " << r.error;
  }
}

class ScriptPlayback : public ::testing::Test {
protected:
  struct Seen {
    bool down, up, held, back;
    tl::Vec2 at;
  };
  // Feeds and steps frames as the program does, noting what the game saw each frame.
  std::vector<Seen> play(const std::string& text, int frames) {
    auto parsed = ParseScript(text);
    // EXPECT and not ASSERT, because gtest allows ASSERT only in functions that return void.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    ScriptPlayer player(parsed.events);
    std::vector<Seen> seen;
    for (int f = 0; f < frames; ++f) {
      // Events go in before the step that shows them, at f / 60 s, so an event at 1 s lands in
      // seen[60]. A status other than Running leaves the loop before the step, and that frame is
      // not recorded.
      last = player.feed(rt, f / 60.0);
      if (last != ScriptPlayer::Status::Running) break;
      rt.Step(1.0 / 60.0);
      const tl::InputState& in = rt.input();
      seen.push_back(
          {in.pointerDown(), in.pointerUp(), in.pointerHeld(), in.backDown(), in.pointerWindowPosition()});
    }
    missing = player.missingControl();
    return seen;
  }
  tl::Runtime rt;
  // Left behind by play() for the tests to read, because the player itself is gone when it
  // returns.
  ScriptPlayer::Status last = ScriptPlayer::Status::Running;
  std::string missing;
};

// At 60 frames a second the drag from 1 s to 1.5 s covers frames 60 to 90. Frame 75 is 0.25 s in,
// half of the 0.5 s, so x is 100 + 150 = 250 and y is 500 - 150 = 350.
TEST_F(ScriptPlayback, ADragGoesDownMovesOverItsTimeAndLiftsAtTheEnd) {
  const auto seen = play("1 drag 100 500 400 200 0.5\n", 100);
  ASSERT_EQ(seen.size(), 100u);
  for (std::size_t f = 0; f < 60; ++f)
    ASSERT_FALSE(seen[f].down || seen[f].held) << f;
  EXPECT_TRUE(seen[60].down);
  EXPECT_EQ(seen[60].at, tl::Vec2(100.0f, 500.0f));
  EXPECT_TRUE(seen[75].held);
  EXPECT_NEAR(seen[75].at.x, 250.0f, 0.01f) << "halfway through its time, halfway along";
  EXPECT_NEAR(seen[75].at.y, 350.0f, 0.01f);
  for (std::size_t f = 61; f < 90; ++f) {
    ASSERT_TRUE(seen[f].held && !seen[f].up) << f;
    ASSERT_GE(seen[f].at.x, seen[f - 1].at.x) << "moves only forward";
  }
  EXPECT_TRUE(seen[90].up);
  EXPECT_FALSE(seen[90].held);
  EXPECT_EQ(seen[90].at, tl::Vec2(400.0f, 200.0f));
}

// A press and its release at one time both show in frame 30, so a tap of no length is not lost.
// Back is true for one frame and clears by itself.
TEST_F(ScriptPlayback, PointerBackAndKeyEventsLandInTheFrameOfTheirTime) {
  const auto seen = play("0.5 down 10 20\n0.5 up 10 20\n1 back\n", 70);
  EXPECT_TRUE(seen[30].down && seen[30].up);
  EXPECT_EQ(seen[30].at, tl::Vec2(10.0f, 20.0f));
  EXPECT_EQ(rt.input().pointerPosition(), tl::Vec2(10.0f, 1920.0f - 20.0f)) << "the game reads y up";
  EXPECT_FALSE(seen[59].back);
  EXPECT_TRUE(seen[60].back);
  EXPECT_FALSE(seen[61].back);
}

TEST_F(ScriptPlayback, AClickPressesTheCentreOfTheNamedControl) {
  rt.controlLocator = [](std::string_view name) -> std::optional<tl::Vec2> {
    if (name == "Play") return tl::Vec2(540.0f, 1200.0f);
    return std::nullopt;
  };
  // 0.1 s is frame 6, and a click gives its press and its release in that one frame.
  const auto seen = play("0.1 click Play\n", 10);
  EXPECT_TRUE(seen[6].down && seen[6].up);
  EXPECT_EQ(seen[6].at, tl::Vec2(540.0f, 1200.0f));
}

TEST_F(ScriptPlayback, AClickOnAControlThatIsNotThereStopsWithAnErrorNamingIt) {
  tl::LogCapture log;
  rt.controlLocator = [](std::string_view) -> std::optional<tl::Vec2> { return std::nullopt; };
  play("# first\n0.1 click Shop\n", 10);
  EXPECT_EQ(last, ScriptPlayer::Status::MissingControl);
  EXPECT_EQ(missing, "Shop");
  EXPECT_EQ(log.count(tl::LogLevel::Error), 1);
  EXPECT_TRUE(log.contains("line 2")) << log.lines().at(0).text;
  EXPECT_TRUE(log.contains("Shop"));
}

TEST_F(ScriptPlayback, TheErrorOfAMissedClickListsTheControlsOnScreen) {
  // A screen with controls and one without are both tried. The capture is made inside the loop so
  // that each pass counts its own single error.
  for (const bool anyShown : {true, false}) {
    tl::LogCapture log;
    rt.controlLocator = [](std::string_view) -> std::optional<tl::Vec2> { return std::nullopt; };
    rt.controlNames = [anyShown] {
      return anyShown ? std::vector<std::string>{"CreditsBtn", "Exit", "Play"} : std::vector<std::string>{};
    };
    play("0.1 click Credits\n", 10);
    EXPECT_EQ(last, ScriptPlayer::Status::MissingControl);
    ASSERT_EQ(log.count(tl::LogLevel::Error), 1);
    EXPECT_TRUE(log.contains(anyShown ? "on screen: CreditsBtn, Exit, Play" : "on screen: none"))
        << log.lines().back().text;
  }
}

// Replay points mean the same place in any window: the script's screen is stretched over it.
TEST(ScriptPlaybackInAWindow, PointsLandAtTheSamePlaceWhateverTheWindowSize) {
  struct Case {
    int width, height;
    tl::Vec2 expected;
  };
  // Width and height scale apart from each other: 810 of 1080 is 0.75, so 540 becomes 405 and 1500
  // becomes 1125, while 1200 x 1920 moves only x, to 540 * 1200 / 1080 = 600.
  for (const Case& c : {Case{1080, 1920, {540.0f, 1500.0f}}, Case{540, 960, {270.0f, 750.0f}},
                        Case{810, 1440, {405.0f, 1125.0f}}, Case{1200, 1920, {600.0f, 1500.0f}}}) {
    tl::RuntimeConfig config;
    config.screenWidth = c.width;
    config.screenHeight = c.height;
    tl::Runtime rt(config);
    ScriptPlayer player(ParseScript("0 down 540 1500\n").events);
    player.feed(rt, 0);
    rt.Step(1.0 / 60.0);
    EXPECT_EQ(rt.input().pointerWindowPosition(), c.expected) << c.width << "x" << c.height;
  }
}

// Quit at 0.2 s is met at frame 12 before its step, which leaves frames 0 to 11, twelve in all.
// The click after it is not reached, so the status stays Quit.
TEST_F(ScriptPlayback, QuitEndsThePlayBeforeLaterEvents) {
  const auto seen = play("0.2 quit\n0.5 click Nowhere\n", 60);
  EXPECT_EQ(last, ScriptPlayer::Status::Quit);
  EXPECT_EQ(seen.size(), 12u);
}

} // namespace
