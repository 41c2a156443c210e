// The options panel through the menu scene: its switches, their sounds and stored values,
// the glow, and the tutorial replay.
#include "screens/OptionMenu.h"
#include "data/MainData.h"
#include "platform/render/Render.h"
#include "play/SoundManager.h"
#include "screens/TutorialController.h"
#include "tests/screens/MenuFixture.h"

namespace {

// Fixture for the options panel. Settings that a test wants the panel to show must be stored
// before openOptions, because the panel picks its controls when it opens.
class OptionTest : public MenuTest {
protected:
  // Goes in through the menu's own "Option" control. The last call throws away the sounds heard so
  // far, so a later sounds() holds only what the test itself causes. A failed ASSERT in here
  // leaves only this helper; the test body goes on, possibly with options still null.
  void openOptions() {
    openMenu();
    ASSERT_TRUE(click("Option"));
    options = menu->OptionParent->GetComponent<OptionMenu>();
    ASSERT_NE(options, nullptr);
    sounds();
  }
  OptionMenu* options = nullptr;
};

// The stored numbers run against intuition: 0 means on and 1 means off. With musicOnOff at 1 the
// "off" control shows; with soundOnOff at 0 the "on" control shows.
TEST_F(OptionTest, OpeningShowsTheControlThatMatchesEachStoredSwitch) {
  runtime->settings().SetInt("musicOnOff", 1);
  runtime->settings().SetInt("soundOnOff", 0);
  openOptions();
  EXPECT_FALSE(shown(options->MusicOnBtn));
  EXPECT_TRUE(shown(options->MusicOffBtn));
  EXPECT_TRUE(shown(options->soundOnBtn));
  EXPECT_FALSE(shown(options->soundOffBtn));
  // Graphics default to off.
  EXPECT_FALSE(shown(options->graphicOnBtn));
  EXPECT_TRUE(shown(options->graphicOffBtn));
  // The options panel marks its own state; the main menu's "Option" then sets the store's,
  // which the back key treats alike.
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::StoreMenu);
  // Hiding and showing the panel directly runs its own activation without the menu's click
  // handler, so the marker now keeps the value that the panel sets.
  options->gameObject().SetActive(false);
  options->gameObject().SetActive(true);
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::Option);
}

// 7 is neither on nor off, so opening switches no control and the pair stays as the scene has it,
// with the "on" control visible.
TEST_F(OptionTest, AStoredValueOtherThanZeroOrOneLeavesBothControlsAsTheyWere) {
  runtime->settings().SetInt("musicOnOff", 7);
  openOptions();
  EXPECT_TRUE(shown(options->MusicOnBtn));
  EXPECT_FALSE(shown(options->MusicOffBtn));
}

// One row for each switch. The pointers to members let a single test body reach the pair of
// controls that belongs to the row.
struct SwitchCase {
  const char* turnOff; // what the "on" control sends
  const char* turnOn;
  const char* key;
  tl::Handle<tl::GameObject> OptionMenu::*onControl;
  tl::Handle<tl::GameObject> OptionMenu::*offControl;
};

class SwitchTest : public OptionTest, public ::testing::WithParamInterface<SwitchCase> {};

// Starts from 0, which is on, then goes off and on again, so both directions are checked from a
// known state.
TEST_P(SwitchTest, EachSwitchStoresAtOnceAndShowsTheOtherControl) {
  const SwitchCase c = GetParam();
  runtime->settings().SetInt(c.key, 0);
  openOptions();
  // Taken after the panel has opened, so a higher count later can only come from the click and not
  // from the opening.
  const long long writes = runtime->settings().writes();

  ASSERT_TRUE(click(c.turnOff));
  // The default of -1 tells a missing key from a stored 0 or 1.
  EXPECT_EQ(runtime->settings().GetInt(c.key, -1), 1);
  EXPECT_GT(runtime->settings().writes(), writes);
  EXPECT_FALSE(shown(options->*c.onControl));
  EXPECT_TRUE(shown(options->*c.offControl));

  ASSERT_TRUE(click(c.turnOn));
  EXPECT_EQ(runtime->settings().GetInt(c.key, -1), 0);
  EXPECT_TRUE(shown(options->*c.onControl));
  EXPECT_FALSE(shown(options->*c.offControl));
  // Working a switch must not move the screen marker, which still has the value left by the
  // opening.
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::StoreMenu);
}

INSTANTIATE_TEST_SUITE_P(Switches, SwitchTest,
                         ::testing::Values(SwitchCase{"MusicOff", "MusicOn", "musicOnOff",
                                                      &OptionMenu::MusicOnBtn, &OptionMenu::MusicOffBtn},
                                           SwitchCase{"SoundOff", "SoundOn", "soundOnOff",
                                                      &OptionMenu::soundOnBtn, &OptionMenu::soundOffBtn},
                                           SwitchCase{"GraphicOff", "GraphicOn", "graphicOnOff",
                                                      &OptionMenu::graphicOnBtn, &OptionMenu::graphicOffBtn}),
                         [](const ::testing::TestParamInfo<SwitchCase>& testCase) {
                           // The settings key doubles as the test's name suffix, so each key must
                           // be unique and made of characters that GoogleTest accepts in a name.
                           return std::string(testCase.param.key);
                         });

// The click plays at the volume in force before the tap takes effect. Turning sound off is
// therefore audible, and turning it on gives a click at volume 0.
TEST_F(OptionTest, TheClickSoundsBeforeTheSoundSwitchChanges) {
  openOptions();
  ASSERT_TRUE(click("SoundOff"));
  auto heard = sounds();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].clip, "Click");
  EXPECT_GT(heard[0].volume, 0.0f) << "switching sound off is still heard";

  ASSERT_TRUE(click("SoundOn"));
  heard = sounds();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].clip, "Click");
  EXPECT_EQ(heard[0].volume, 0.0f) << "switching sound on is silent";

  // Sound is on again since the step before, so this click is audible although the music goes off
  // with it.
  ASSERT_TRUE(click("MusicOff"));
  heard = sounds();
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_GT(heard[0].volume, 0.0f);
}

// The music source is muted through its volume, so the test reads the volume and not whether the
// source plays.
TEST_F(OptionTest, MusicSwitchMutesAndRestoresTheMenuMusic) {
  openOptions();
  tl::AudioSource& music = *SoundManager::Static->bgSound;
  ASSERT_TRUE(click("MusicOff"));
  EXPECT_EQ(music.volume(), 0.0f);
  ASSERT_TRUE(click("MusicOn"));
  EXPECT_GT(music.volume(), 0.0f);
}

// No graphics value is stored here, which counts as off, so the glow starts disabled.
TEST_F(OptionTest, GraphicsSwitchTurnsTheCameraGlowOnAndOff) {
  openOptions();
  tl::Bloom& glow = *options->postProcess;
  EXPECT_FALSE(glow.enabled());
  ASSERT_TRUE(click("GraphicOn"));
  EXPECT_TRUE(glow.enabled());
  ASSERT_TRUE(click("GraphicOff"));
  EXPECT_FALSE(glow.enabled());

  // Any other stored value leaves the glow as it stands.
  glow.setEnabled(true);
  // With 3 stored the call is made once with the glow on and once with it off. One starting state
  // alone could not tell "left alone" from "set to that value".
  runtime->settings().SetInt("graphicOnOff", 3);
  options->EnablePostprocessor();
  EXPECT_TRUE(glow.enabled());
  glow.setEnabled(false);
  options->EnablePostprocessor();
  EXPECT_FALSE(glow.enabled());
}

// The diamonds and hearts are given odd values beforehand so that a reset reaching beyond
// "tutorials" would show.
TEST_F(OptionTest, PlayTutorialResetsOnlyTheTutorialCounterAndShowsItsMessageForAWhile) {
  runtime->settings().SetInt("tutorials", 5);
  runtime->settings().SetInt("totalDiamonds", 321);
  runtime->settings().SetInt("playCountHeart", 7);
  openOptions();
  ASSERT_TRUE(click("PlayTutorial"));
  EXPECT_EQ(runtime->settings().GetInt("tutorials", -1), 0);
  EXPECT_EQ(runtime->settings().GetInt("totalDiamonds", -1), 321);
  EXPECT_EQ(runtime->settings().GetInt("playCountHeart", -1), 7);
  EXPECT_TRUE(shown(options->tutorialMessageParent));
  EXPECT_TRUE(sounds().empty()) << "the tutorial replay plays no click";
  // The message hides about 1.6 s after the tap: still there at 1.5 s, gone by 1.7 s.
  seconds(1.5);
  EXPECT_TRUE(shown(options->tutorialMessageParent));
  seconds(0.2);
  EXPECT_FALSE(shown(options->tutorialMessageParent));
}

// A second tap does not restart the wait. The taps come at 0 and 1.0 s; at 1.55 s the message
// still stands, and at 1.65 s the first tap's wait has hidden it.
TEST_F(OptionTest, ASecondTutorialReplayShowsTheMessageAgainAndTheFirstWaitHidesIt) {
  openOptions();
  ASSERT_TRUE(click("PlayTutorial"));
  seconds(1.0);
  ASSERT_TRUE(click("PlayTutorial"));
  EXPECT_TRUE(shown(options->tutorialMessageParent));
  seconds(0.55);
  EXPECT_TRUE(shown(options->tutorialMessageParent));
  seconds(0.1);
  EXPECT_FALSE(shown(options->tutorialMessageParent)) << "the first replay's wait ends 0.6 s later";
}

TEST_F(OptionTest, LeavingThePanelWithTheMessageUpDoesNotBringItBackNextTime) {
  openOptions();
  ASSERT_TRUE(click("PlayTutorial"));
  ASSERT_TRUE(click("Back"));
  // Longer than the message's own wait, so that wait would have run out while the panel was
  // closed.
  seconds(2.0);
  ASSERT_TRUE(click("Option"));
  EXPECT_FALSE(shown(options->tutorialMessageParent));
}

// Names are compared exactly, letter case included: "back" and "Musicoff" match nothing, and the
// -1 read back shows that no setting was written.
TEST_F(OptionTest, BackReturnsToTheFaceAndUnknownNamesDoNothing) {
  openOptions();
  options->OnButtonClick("back");
  options->OnButtonClick("Musicoff");
  options->OnButtonClick("");
  EXPECT_TRUE(shown(menu->OptionParent));
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(runtime->settings().GetInt("musicOnOff", -1), -1);

  ASSERT_TRUE(click("Back"));
  EXPECT_FALSE(shown(menu->OptionParent));
  EXPECT_TRUE(faceShown());
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::mainmenu);
  // The single click is the one from "Back"; the unknown names before it were silent.
  EXPECT_EQ(clicksHeard(), 1);
}

// With the replay the stored 3 drops to 0, the tutorial runs, and its skip raises the count to 1.
// Without it the 3 survives and no tutorial appears.
TEST_F(OptionTest, TheNextRunAfterAReplayBeginsWithTheTutorial) {
  struct Case {
    bool replay;
    bool tutorialRuns;
    int tutorialsWhileItRuns;
    int tutorialsAfterTheRunStarts;
  };
  for (const Case& c : {Case{true, true, 0, 1}, Case{false, false, 3, 3}}) {
    SCOPED_TRACE(c.replay ? "after PlayTutorial" : "without it");
    makeRuntime();
    prepare();
    runtime->settings().SetInt("tutorials", 3);
    openOptions();
    if (c.replay) {
      ASSERT_TRUE(click("PlayTutorial"));
      EXPECT_LE(tl::PlayerPrefs::GetInt("tutorials", 0), 0);
    }
    // The player's way into the next run: back to the face, the stage card, Select.
    ASSERT_TRUE(click("Back"));
    ASSERT_TRUE(click("Play"));
    seconds(0.4);
    ASSERT_TRUE(click("Select"));
    // The scene changes only some time after "Select", so the test polls the active scene's name.
    ASSERT_TRUE(runtime->RunUntil([] { return tl::SceneManager::activeSceneName() == "gameplay"; }, 120));
    frames(2);
    // The argument true includes inactive objects, since in the second case the controller must be
    // found although it is not running.
    const TutorialController* tutorial = runtime->FindObjectOfType<TutorialController>(true);
    ASSERT_NE(tutorial, nullptr);
    EXPECT_EQ(tutorial->isActiveAndEnabled(), c.tutorialRuns);
    // The tutorial counts the run it starts, once the run starts (here by its skip); a run
    // without it leaves the count alone.
    EXPECT_EQ(tl::PlayerPrefs::GetInt("tutorials", -1), c.tutorialsWhileItRuns);
    if (c.tutorialRuns) {
      ASSERT_TRUE(click("TutorialSkip"));
      ASSERT_TRUE(click("SkipYes"));
      EXPECT_FALSE(tutorial->isActiveAndEnabled());
    }
    EXPECT_EQ(tl::PlayerPrefs::GetInt("tutorials", -1), c.tutorialsAfterTheRunStarts);
  }
}

} // namespace
