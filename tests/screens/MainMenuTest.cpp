// The main menu through the real menu scene: its buttons, the exit popup, the credits,
// "More", the game-service buttons and the back key in every screen state.
#include <map>
#include <memory>
#include <string>

#include "data/MainData.h"
#include "platform/animation/Animation.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/render/Render.h"
#include "platform/render/Renderer.h"
#include "platform/services/GameService.h"
#include "platform/ui/ServiceScreens.h"
#include "platform/ui/Ui.h"
#include "screens/CreditsPanel.h"
#include "screens/PlayerSelection.h"
#include "tests/screens/MenuFixture.h"

namespace {

// The screen state is static and outlives a scene, so it is set to a wrong value first. Only a
// menu that resets it while opening can pass.
TEST_F(MenuTest, MenuOpensOnItsFaceWithEveryPanelHidden) {
  MenuScreenTracker::currentScreen = MenuScreen::Loading; // left over from an earlier visit
  openMenu();
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::mainmenu);
  EXPECT_TRUE(faceShown());
  for (const auto* group :
       {&menu->StoreMunuParent, &menu->PlayerSelectionmenuParent, &menu->missionsParent,
        &menu->exitPopUpParent, &menu->noHeartParent, &menu->networkErrorParent, &menu->OptionParent})
    EXPECT_FALSE(shown(*group));
  // The time scale is global like the screen state, so the menu has to open at normal speed
  // whatever ran before it.
  EXPECT_FLOAT_EQ(tl::Time::timeScale(), 1.0f);
}

// Fog, ambient light, sun and the bend values are global and survive a scene change. The test
// notes the menu's look, lets a run change it, comes back and compares.
TEST_F(MenuTest, TheMenuSetsItsOwnLightFogAndStraightWorldWhateverARunLeft) {
  openMenu();
  // Held as a copy, so the run's later changes cannot alter what the menu is compared with.
  const tl::RenderEnvironment menuLook = runtime->Module<tl::Renderer>().environment();
  EXPECT_FALSE(menuLook.fog);
  // A run of a stage fogs the world and colours its light; Home comes back to the menu.
  runtime->settings().SetInt("tutorials", 1);
  PlayerSelection::PlayerIndex = 4;
  ASSERT_TRUE(runtime->LoadScene("gameplay"));
  // True as soon as one of the three global shader values leaves zero, since a run need not bend
  // its road in both directions at once.
  auto bent = [] {
    return tl::Shader::GetGlobalFloat("_CurvatureX") != 0.0f ||
           tl::Shader::GetGlobalFloat("_CurvatureY") != 0.0f ||
           tl::Shader::GetGlobalVector("_Offset") != tl::Vec4(0, 0, 0, 0);
  };
  // Waits at most 1200 frames, which is 20 seconds at 60 frames a second, and stops at the first
  // bend. The assertion after the loop tells a bend from a wait that ran out.
  for (int f = 0; f < 60 * 20 && !bent(); ++f)
    frames(1);
  ASSERT_TRUE(bent()) << "the run bends its road";
  // The run must really have changed fog and light. Without these two checks the comparisons below
  // would also pass for a menu that resets nothing.
  ASSERT_TRUE(tl::RenderSettings::fog());
  ASSERT_NE(tl::RenderSettings::ambientLight(), menuLook.ambient);
  openMenu();
  EXPECT_FALSE(tl::RenderSettings::fog());
  EXPECT_EQ(tl::RenderSettings::ambientLight(), menuLook.ambient);
  EXPECT_EQ(tl::RenderSettings::sunColor(), menuLook.sunColor);
  EXPECT_EQ(tl::RenderSettings::sunDirection(), menuLook.sunDirection);
  // ... and the menu's own world is straight: its lanes and stage cards are not bent by it.
  for (const char* bend : {"_CurvatureX", "_CurvatureY"})
    EXPECT_EQ(tl::Shader::GetGlobalFloat(bend), 0.0f) << bend;
  EXPECT_EQ(tl::Shader::GetGlobalVector("_Offset"), tl::Vec4(0, 0, 0, 0));
}

// Every round starts from the face, presses one button and checks four things: its panel is up,
// the face and cube are gone, the state is right and exactly one click was heard.
TEST_F(MenuTest, EachMainButtonOpensItsPanelAndSetsTheScreenState) {
  struct Case {
    const char* sends;
    // A pointer to member lets the table name a panel before openMenu has run; the handle is
    // looked up on the live menu when the row is checked.
    tl::Handle<tl::GameObject> MainMenu::*panel;
    MenuScreen state;
  };
  // Missions and Option both set StoreMenu, although the enum has states with their own names. The
  // back key treats all three alike, as BackKeyTest shows.
  const Case cases[] = {
      {"Play", &MainMenu::PlayerSelectionmenuParent, MenuScreen::playerSelectionMenu},
      {"Missions", &MainMenu::missionsParent, MenuScreen::StoreMenu},
      {"Option", &MainMenu::OptionParent, MenuScreen::StoreMenu},
      {"Exit", &MainMenu::exitPopUpParent, MenuScreen::ExitBtn},
  };
  openMenu();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sends);
    // Clears what was heard so far, so the count below covers this one press.
    sounds();
    ASSERT_TRUE(click(c.sends));
    EXPECT_TRUE(shown(menu->*c.panel));
    EXPECT_FALSE(shown(menu->MainMenuParent));
    EXPECT_FALSE(shown(menu->CubeObjParent));
    EXPECT_EQ(MenuScreenTracker::currentScreen, c.state);
    EXPECT_EQ(clicksHeard(), 1);
    // Returns to the face, where the next row's button can be reached.
    tracker->CommonAct();
    frames(1);
  }
}

// Names must match to the letter. "play" differs in case, "Store " has a trailing space, and
// "Credits" is not the credits button, which is called "CreditsBtn".
TEST_F(MenuTest, UnknownNamesDoNothingAndPlayNoSound) {
  openMenu();
  sounds();
  for (const char* name : {"", "play", "Store ", "Credits"})
    menu->OnButtunClick(name);
  // A frame passes before the checks, so an effect that came late would be seen too.
  frames(1);
  EXPECT_TRUE(faceShown());
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::mainmenu);
  EXPECT_EQ(clicksHeard(), 0);
}

// The back key, by the screen state it finds.
enum class Outcome { OpensExitPopup, Quits, LeavesStageSelection, BackToFace, Nothing };

// One row of the back key's table: the state the key finds and what it must do there.
struct BackCase {
  MenuScreen screen;
  Outcome outcome;
};

class BackKeyTest : public MenuTest, public ::testing::WithParamInterface<BackCase> {};

// State and panel are put up by hand, so each state is tried alone, without the path a player
// would take to it. The switch then checks the whole result of one press, including what must not
// happen.
TEST_P(BackKeyTest, BackKeyDoesWhatTheScreenOnShowAsks) {
  const BackCase c = GetParam();
  // Starts before the menu opens and lasts to the end of the test, so the "Quit" line is caught
  // whenever it is written.
  tl::LogCapture log;
  openMenu();
  // Put a panel up as the state would have it, so a return has something to hide.
  menu->SetActiveFalseBasic();
  // The options panel stands in for states that have none chosen below. In the rows that expect
  // Nothing it must still be up after the key.
  tl::GameObject* panel = menu->OptionParent.get();
  if (c.screen == MenuScreen::playerSelectionMenu) panel = menu->PlayerSelectionmenuParent.get();
  if (c.screen == MenuScreen::NetworkError) panel = menu->networkErrorParent.get();
  if (c.screen == MenuScreen::Missions) panel = menu->missionsParent.get();
  if (c.screen == MenuScreen::CredtsMenu) {
    panel = menu->CreditsMenuParent.get();
    SetShown(menu->CubeObjParent, true); // the credits move the cube aside, never hide it
  }
  // The main menu has the face and no panel, so the pointer is null here. Its row expects
  // OpensExitPopup, a branch that does not read the pointer; BackToFace and Nothing do read it, so
  // a row with those outcomes needs a panel.
  if (c.screen == MenuScreen::mainmenu) {
    menu->SetActiveTrueBasic();
    panel = nullptr;
  }
  if (panel) panel->SetActive(true);
  // A stage other than the first, so that leaving the stage selection has a number to hand on to
  // saveStageNumInStageSelection.
  PlayerSelection::PlayerIndex = 4;
  // Must come after openMenu, which leaves the state at mainmenu.
  MenuScreenTracker::currentScreen = c.screen;
  frames(1);
  sounds();

  back();
  // Outcomes differ in more than the panel. ExitBtn quits the game, other screens must not, and an
  // ignored key stays silent.
  switch (c.outcome) {
  case Outcome::OpensExitPopup:
    EXPECT_TRUE(shown(menu->exitPopUpParent));
    EXPECT_FALSE(shown(menu->MainMenuParent));
    EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::ExitBtn);
    EXPECT_EQ(clicksHeard(), 2) << "the key's own click, then the Exit button's";
    EXPECT_FALSE(runtime->quitRequested());
    break;
  case Outcome::Quits:
    EXPECT_TRUE(runtime->quitRequested());
    EXPECT_TRUE(log.contains("Quit"));
    break;
  case Outcome::LeavesStageSelection:
    EXPECT_TRUE(faceShown());
    EXPECT_FALSE(shown(menu->PlayerSelectionmenuParent));
    EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::mainmenu);
    // Leaving keeps the stage on show, so the next "Play" can come back to the same card.
    EXPECT_EQ(MainData::saveStageNumInStageSelection, 4);
    break;
  case Outcome::BackToFace:
    EXPECT_TRUE(faceShown());
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::mainmenu);
    EXPECT_FALSE(runtime->quitRequested());
    break;
  // The key is ignored altogether: the panel stays, the state stays and not even the key's own
  // click sounds.
  case Outcome::Nothing:
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FALSE(shown(menu->MainMenuParent));
    EXPECT_EQ(MenuScreenTracker::currentScreen, c.screen);
    EXPECT_EQ(clicksHeard(), 0);
    EXPECT_FALSE(runtime->quitRequested());
    break;
  }
}

// Turns a state into a readable test name. The table follows the order of the enum, because the
// value itself is the index: a state added to MenuScreen needs its name here at the same place, or
// the names after it shift.
const char* ScreenName(MenuScreen screen) {
  static constexpr const char* kScreens[] = {"mainmenu",
                                             "ExitBtn",
                                             "playerSelectionMenu",
                                             "ControlselectionMenu",
                                             "CredtsMenu",
                                             "ByPopupMenu",
                                             "LevelSelectionMenu",
                                             "StoreMenu",
                                             "InnAppmenu",
                                             "Missions",
                                             "NetworkError",
                                             "WaitForHeart",
                                             "BuyStage",
                                             "Option",
                                             "Loading"};
  return kScreens[static_cast<std::size_t>(screen)];
}

// One row for each of the fifteen names in ScreenName. Seven states return to the face, five
// ignore the key, and the main menu, the exit popup and the stage selection each have an outcome
// of their own.
INSTANTIATE_TEST_SUITE_P(EveryScreen, BackKeyTest,
                         ::testing::Values(BackCase{MenuScreen::mainmenu, Outcome::OpensExitPopup},
                                           BackCase{MenuScreen::ExitBtn, Outcome::Quits},
                                           BackCase{MenuScreen::playerSelectionMenu,
                                                    Outcome::LeavesStageSelection},
                                           BackCase{MenuScreen::ControlselectionMenu, Outcome::Nothing},
                                           BackCase{MenuScreen::CredtsMenu, Outcome::BackToFace},
                                           BackCase{MenuScreen::ByPopupMenu, Outcome::Nothing},
                                           BackCase{MenuScreen::LevelSelectionMenu, Outcome::Nothing},
                                           BackCase{MenuScreen::StoreMenu, Outcome::BackToFace},
                                           BackCase{MenuScreen::InnAppmenu, Outcome::BackToFace},
                                           BackCase{MenuScreen::Missions, Outcome::BackToFace},
                                           BackCase{MenuScreen::NetworkError, Outcome::BackToFace},
                                           BackCase{MenuScreen::WaitForHeart, Outcome::BackToFace},
                                           BackCase{MenuScreen::BuyStage, Outcome::Nothing},
                                           BackCase{MenuScreen::Option, Outcome::BackToFace},
                                           BackCase{MenuScreen::Loading, Outcome::Nothing}),
                         [](const ::testing::TestParamInfo<BackCase>& testCase) {
                           return std::string(ScreenName(testCase.param.screen));
                         });

// Two real presses in a row, with no state set by hand: the first must leave ExitBtn behind, since
// that is what makes the second one quit.
TEST_F(MenuTest, BackKeyOpensTheExitPopupAndAgainQuits) {
  openMenu();
  back();
  EXPECT_TRUE(shown(menu->exitPopUpParent));
  back();
  EXPECT_TRUE(runtime->quitRequested());
}

// A panel's own "Back" has to reset the state as well as hide the panel. If StoreMenu were left
// behind, the next back key would only return to the face and no popup would open.
TEST_F(MenuTest, AfterLeavingAPanelByItsBackTheBackKeyOpensTheExitPopupAgain) {
  openMenu();
  for (const char* opens : {"Option", "Missions"}) {
    SCOPED_TRACE(opens);
    ASSERT_TRUE(click(opens));
    ASSERT_TRUE(click("Back"));
    EXPECT_TRUE(faceShown());
    EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::mainmenu);
    back();
    EXPECT_TRUE(shown(menu->exitPopUpParent));
    // Closes the popup, so the second round starts from the face like the first.
    ASSERT_TRUE(click("No"));
  }
}

TEST_F(MenuTest, ExitPopupNoReturnsToTheFaceAndYesQuits) {
  openMenu();
  ASSERT_TRUE(click("Exit"));
  sounds();
  ASSERT_TRUE(click("No"));
  EXPECT_TRUE(faceShown());
  EXPECT_FALSE(shown(menu->exitPopUpParent));
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::mainmenu);
  EXPECT_EQ(clicksHeard(), 1);
  EXPECT_FALSE(runtime->quitRequested());

  // Listening starts only after "No", so a "Quit" line found below can come only from "Yes".
  tl::LogCapture log;
  ASSERT_TRUE(click("Exit"));
  ASSERT_TRUE(click("Yes"));
  EXPECT_TRUE(runtime->quitRequested());
  EXPECT_TRUE(log.contains("Quit"));
}

// The address carries a query with several parts, and the whole list of opened pages is compared:
// it must be opened once and unaltered, with the menu still on its face.
TEST_F(MenuTest, MoreOpensTheConfiguredStorePage) {
  tl::RuntimeConfig config;
  config.storePage = "https://example.org/store/maker?id=42&x=y";
  // A new configuration needs a new runtime, and prepare has to run again on it before the menu
  // can open.
  makeRuntime(config);
  prepare();
  openMenu();
  ASSERT_TRUE(click("More"));
  EXPECT_EQ(runtime->services().device.openedUrls, std::vector<std::string>{config.storePage});
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::mainmenu);
  EXPECT_TRUE(faceShown());
}

// Three refusals: a scheme that is not the web's, a web address with a space in it, and no address
// at all.
TEST_F(MenuTest, MoreRefusesAnAddressThatIsNotAWebPage) {
  for (const char* address : {"file:///etc/passwd", "https://x.org/a b", ""}) {
    SCOPED_TRACE(address);
    tl::RuntimeConfig config;
    config.storePage = address;
    makeRuntime(config);
    prepare();
    openMenu();
    // Set up after the menu has opened, so the one warning counted below belongs to the press and
    // not to loading.
    tl::LogCapture log;
    ASSERT_TRUE(click("More"));
    EXPECT_TRUE(runtime->services().device.openedUrls.empty());
    EXPECT_EQ(log.count(tl::LogLevel::Warning), 1);
  }
}

// A game service that has not finished its sign-in yet.
class NotReadyService final : public tl::GameService {
public:
  // Both questions are answered from the same flag, which stays false here, so the menu meets a
  // service that is neither started nor signed in.
  bool isInitialized() const override { return ready; }
  bool isSignedIn() const override { return ready; }
  // Only counts the call. The service does not become ready through it, so the second button finds
  // the same situation as the first.
  void authenticate() override { ++authentications; }
  void unlockAchievement(std::string_view) override {}
  void reportScore(std::string_view, std::int64_t) override {}
  bool isUnlocked(std::string_view) const override { return false; }
  std::int64_t bestScore(std::string_view) const override { return 0; }
  // Both screens share one counter, so a zero proves that neither was opened.
  void showAchievementsUI() override { ++screens; }
  void showLeaderboardUI() override { ++screens; }
  bool ready = false;
  int authentications = 0;
  int screens = 0;
};

TEST_F(MenuTest, AwardsAndRanksWithoutAReadyServiceShowTheNetworkErrorAndStartSignIn) {
  auto service = std::make_unique<NotReadyService>();
  // Taken before the pointer is moved away. The move hands over ownership but leaves the object
  // where it is, so the reference stays good while the runtime keeps this service.
  NotReadyService& fake = *service;
  // Must be in place before openMenu, because the services starter already asks for a sign-in
  // while the menu opens.
  runtime->services().gameService = std::move(service);
  openMenu();
  const int atStart = fake.authentications; // the services starter signs in as the menu opens
  for (const char* name : {"Achive", "Review"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(click(name));
    EXPECT_TRUE(shown(menu->networkErrorParent));
    // The error panel comes up without a change of state. That is why the back key further down
    // opens the exit popup, where the NetworkError state would return to the face.
    EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::mainmenu);
    EXPECT_EQ(fake.screens, 0);
    // The panel's own OK goes back to the face.
    ASSERT_TRUE(click("NetworkErrorBackBtn"));
    EXPECT_FALSE(shown(menu->networkErrorParent));
  }
  // One sign-in for each of the two buttons, counted from the calls made at the start.
  EXPECT_EQ(fake.authentications - atStart, 2);
  // The back key on the main menu also clears it: "Exit" hides every panel.
  ASSERT_TRUE(click("Achive"));
  back();
  EXPECT_FALSE(shown(menu->networkErrorParent));
  EXPECT_TRUE(shown(menu->exitPopUpParent));
}

TEST_F(MenuTest, AwardsAndRanksShowTheServiceScreensOnceItIsReadyAndTheBackKeyClosesThem) {
  openMenu();
  // A cast to a reference throws if the runtime holds another kind of service, so the test fails
  // at once instead of going on with a wrong object.
  auto& service = dynamic_cast<tl::LocalGameService&>(*runtime->services().gameService);
  ASSERT_TRUE(click("Achive"));
  frames(1);
  EXPECT_EQ(service.shownScreen(), tl::GameServiceScreen::Achievements);
  EXPECT_FALSE(click("Review")) << "the achievements screen covers the menu";
  back();
  EXPECT_EQ(service.shownScreen(), tl::GameServiceScreen::None);
  // The service's screen takes the key before the menu does; otherwise this press would have
  // opened the exit popup.
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::mainmenu) << "the back key closed the screen only";
  ASSERT_TRUE(click("Review"));
  frames(1);
  EXPECT_EQ(service.shownScreen(), tl::GameServiceScreen::Leaderboards);
  ASSERT_TRUE(click("Close"));
  // The exact list shows that each button asked once, in order, and that closing a screen sends no
  // request.
  EXPECT_EQ(service.requests(), (std::vector<std::string>{"show achievements", "show leaderboards"}));
  EXPECT_FALSE(shown(menu->networkErrorParent));
  EXPECT_TRUE(faceShown());
}

// What the service's screens list comes from the game's own tables, under the ids the service
// settings give: each mission level's achievement, each stage's first perfect run, and the
// four boards with the best score the game reported.
TEST_F(MenuTest, AwardsListTheGamesAchievementsByNameAndRanksTheBoardsWithTheBestScores) {
  // The file has to exist before the new runtime is made, so that its service finds these ids.
  // Only one achievement and one board are given an id.
  testing_support::WriteText(dir.path() + "/services.json",
                             R"({"achievements": {"Novice_Challenger": "CgkIach01"},
                                 "leaderboards": {"GiveMe_OneMoreChance": "CgkIlb03"}})");
  makeRuntime();
  prepare();
  // Despite its name this counter feeds the board that counts deaths: 25 here and one more below
  // make 26, shown as 260.
  runtime->settings().SetInt("IngameJumpCount", 25);
  runtime->settings().SetInt("WatchADCount", 3);
  openMenu();
  auto& service = dynamic_cast<tl::LocalGameService&>(*runtime->services().gameService);
  // Gives a marker for a missing or inactive object, so a hidden row cannot be mistaken for a row
  // with empty text.
  const auto text = [this](const std::string& name) {
    tl::GameObject* o = object(name);
    return o && o->activeInHierarchy() ? o->GetComponent<tl::Text>()->text() : std::string("<hidden>");
  };
  // Row name -> its value, for every row on screen.
  const auto rows = [&] {
    // Rows are keyed by name, so two rows with the same name would fall together. A size of 24
    // therefore also shows that all names differ.
    std::map<std::string, std::string> out;
    for (int i = 0; i < tl::ServiceScreens::kRows; ++i)
      if (text(tl::Str("ServiceRowName", i)) != "<hidden>")
        out[text(tl::Str("ServiceRowName", i))] = text(tl::Str("ServiceRowValue", i));
    return out;
  };

  ASSERT_TRUE(click("Achive"));
  frames(1);
  EXPECT_EQ(text("ServiceListTitle"), "Achievements  0/24");
  EXPECT_EQ(text("ServiceListEmpty"), "");
  auto achievements = rows();
  EXPECT_EQ(achievements.size(), 24u) << "16 mission levels and the perfect runs of stages 1 to 8";
  for (const char* name :
       {"Novice Challenger", "Master Perfectionist", "Proficient Watcher", "Advanced Diamond Collector",
        "Perfect run: 01 SQUARE's DREAM", "Perfect run: 08 FLOWER"})
    EXPECT_EQ(achievements[name], "Locked") << name;
  EXPECT_EQ(achievements.count("Perfect run: 09 SUNSHINE"), 0u) << "stages 9 and 10 have none";
  back();

  // The first Challenger level claimed on the missions panel: the game unlocks it.
  ASSERT_TRUE(click("Missions"));
  ASSERT_TRUE(click("Claim00"));
  back();
  // Asks the service by the id from the file, not by the game's own name, which proves that the id
  // was mapped on the way.
  EXPECT_TRUE(service.isUnlocked("CgkIach01")) << "kept under the id the settings give";
  ASSERT_TRUE(click("Achive"));
  frames(1);
  EXPECT_EQ(text("ServiceListTitle"), "Achievements  1/24");
  achievements = rows();
  EXPECT_EQ(achievements["Novice Challenger"], "Unlocked");
  // Claiming the first level leaves the next one locked, so each level is unlocked by its own
  // claim.
  EXPECT_EQ(achievements["Advanced Challenger"], "Locked");
  back();

  // Counters the game stores are reported ten points a count; an untouched board has no score.
  MainData::Instance().CountWatchAD();
  MainData::Instance().CountDie();
  // The death is counted first and saved after it; the board must show the total with this one in
  // it.
  MainData::Instance().SaveDieCount();
  ASSERT_TRUE(click("Review"));
  frames(1);
  EXPECT_EQ(text("ServiceListTitle"), "Leaderboards");
  // Deaths give (25 + 1) * 10 = 260 and watched ads (3 + 1) * 10 = 40. The two boards whose
  // counters were not touched show a dash, not a zero.
  EXPECT_EQ(rows(), (std::map<std::string, std::string>{{"Great Challenger", "260"},
                                                        {"Perfect Play", "-"},
                                                        {"Give Me One More Chance", "40"},
                                                        {"Diamond Collector", "-"}}));
  EXPECT_EQ(text("ServiceRowDetail0"), "Deaths, ten points each")
      << "a short list has room for what it counts";
  // The board's score is found under the id from the file, as with the achievement above.
  EXPECT_EQ(service.bestScore("CgkIlb03"), 40);
  back();
  EXPECT_EQ(service.shownScreen(), tl::GameServiceScreen::None);
  EXPECT_TRUE(faceShown());
}

// The credits differ from the other panels: the face goes but the cube stays on show, so its
// animator state is checked on the way out and on the way back.
TEST_F(MenuTest, CreditsOpenFromTheFaceAndTheirBackReturnsAndRestsTheCube) {
  openMenu();
  tl::GameObject* credits = object("CreditsMenuParent");
  ASSERT_NE(credits, nullptr);
  EXPECT_FALSE(credits->activeSelf());
  sounds();
  ASSERT_TRUE(click("CreditsBtn"));
  // Gives the cube's animator time to take its trigger and reach "Transfer" before its state is
  // read.
  frames(40);
  EXPECT_TRUE(credits->activeSelf());
  for (const auto* group :
       {&menu->MainMenuParent, &menu->TitleParent, &menu->PlayParent, &menu->exitBtnParent})
    EXPECT_FALSE(shown(*group));
  EXPECT_TRUE(shown(menu->CubeObjParent)) << "the cube stays and moves aside";
  EXPECT_TRUE(menu->cubeObjAnim->GetCurrentAnimatorStateInfo(0).IsName("Transfer"));
  EXPECT_EQ(clicksHeard(), 1);
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::CredtsMenu);

  ASSERT_TRUE(click("Back"));
  frames(1);
  EXPECT_FALSE(credits->activeSelf());
  EXPECT_TRUE(faceShown());
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::mainmenu);
  // Again one, not two: the count starts afresh after each reading, so this is the click of "Back"
  // alone.
  EXPECT_EQ(clicksHeard(), 1);
  EXPECT_TRUE(menu->cubeObjAnim->GetCurrentAnimatorStateInfo(0).IsName("Main"));

  // Open again: the switches work every time; another name leaves the credits alone.
  ASSERT_TRUE(click("CreditsBtn"));
  EXPECT_TRUE(credits->activeSelf());
  // Lower case on purpose: the panel answers to "Back" and leaves other spellings alone.
  credits->GetComponent<CreditsPanel>()->OnButtonClick("back");
  EXPECT_TRUE(credits->activeSelf());
}

// Goes through the ways out of the credits: the back key, the panel's own "Back" and a direct
// return by the tracker. After the key the face must work as before, so the exit popup and "Play"
// are tried next.
TEST_F(MenuTest, TheBackKeyClosesTheCreditsFirstAndNoReturnToTheFaceLeavesThemUp) {
  openMenu();
  tl::GameObject* credits = object("CreditsMenuParent");
  ASSERT_NE(credits, nullptr);
  ASSERT_TRUE(click("CreditsBtn"));
  ASSERT_TRUE(credits->activeSelf());
  sounds();
  back();
  EXPECT_FALSE(credits->activeSelf());
  EXPECT_TRUE(faceShown());
  EXPECT_FALSE(shown(menu->exitPopUpParent)) << "the first back key only closes the credits";
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::mainmenu);
  // One click for the whole press. Had the key also reached the main menu's own handling, the Exit
  // button's click would have been heard as well.
  EXPECT_EQ(clicksHeard(), 1);
  back();
  EXPECT_TRUE(shown(menu->exitPopUpParent));
  ASSERT_TRUE(click("No"));
  ASSERT_TRUE(click("Play"));
  EXPECT_EQ(MenuScreenTracker::currentScreen, MenuScreen::playerSelectionMenu);

  // Every return to the face hides the credits with the other panels.
  ASSERT_TRUE(click("Back"));
  ASSERT_TRUE(click("CreditsBtn"));
  ASSERT_TRUE(credits->activeSelf());
  // Returns to the face without using the credits panel's own button, so the hiding must be part
  // of CommonAct.
  tracker->CommonAct();
  EXPECT_FALSE(credits->activeSelf());
  EXPECT_TRUE(faceShown());
}

} // namespace
