// The group placer: which pieces a course row switches on, and where.
#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "play/CourseRows.h"
#include "play/ObjectGroupCreator.h"
#include "play/ObstacleGenerator.h"
#include "play/SimpleObjectGroupCreator.h"
#include "support/CaseName.h"
#include "support/Fingerprint.h"
#include "support/Harness.h"

using namespace tl;

namespace {

// A group with every piece list at the sizes the placer's tables need; each piece is a
// named empty object, each pot piece holds one pot.
class PlacerTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
    group = &scene().CreateObject("Group");
    placer = &group->AddComponent<ObjectGroupCreator>();
    list(placer->Ob01aPotDown, "PotDown", 2, true);
    list(placer->Ob01aPotDownDouble, "PotDownDouble", 2, true);
    list(placer->Ob01bPotMiddle, "PotMiddle", 3, true);
    list(placer->Ob01bPotMiddleDouble, "PotMiddleDouble", 3, true);
    list(placer->Ob02sObstacleOnly, "Obstacle", 7, false);
    list(placer->Ob03s, "Third", 7, false);
    list(placer->Ob04AddPot, "AddPot", 5, true);
    list(placer->Ob04AddPotDouble, "AddPotDouble", 5, true);
    list(placer->Ob04AddObstacleOnly, "Hurdle", 8, false);
    placer->End = scene().CreateObject("End", group);
    group->SetActive(false);
  }

  void list(ObjectGroupCreator::PieceList& into, const std::string& name, int n, bool withPot) {
    for (int i = 0; i < n; ++i) {
      GameObject& piece = scene().CreateObject(name + std::to_string(i), group);
      if (withPot) placer->PotChild.push_back(scene().CreateObject("Pot", &piece));
      piece.SetActive(false);
      into.push_back(piece);
      pieces.push_back(&piece);
    }
  }

  // Switches the group on for a row, as the spawner does, and lists what came out.
  std::string place(BlockOrder row) {
    ObstacleGenerator::presentBlockOrder = row;
    group->SetActive(true);
    return shown();
  }
  void recycle() {
    placer->setDeactiveAll();
    group->SetActive(false);
  }
  // "Name@x,z" of every piece that is on, sorted.
  std::string shown() const {
    std::vector<std::string> out;
    for (GameObject* p : pieces) {
      if (!p->activeSelf()) continue;
      const Vec3 at = p->transform().localPosition();
      out.push_back(Str(p->name(), "@", at.x, ",", at.z));
    }
    std::sort(out.begin(), out.end());
    std::string text;
    for (const auto& s : out)
      text += s + " ";
    return text;
  }
  // The first activation only sets the group up: its list lengths are cached when it starts.
  void firstUse() {
    place(BlockOrder(0, 0, 0, 0));
    frames(1);
    recycle();
  }

  GameObject* group = nullptr;
  ObjectGroupCreator* placer = nullptr;
  std::vector<GameObject*> pieces;
};

// Every layout the ten courses use, pinned: a piece swapped, moved or dropped in any of
// them fails here. A deliberate change updates the pin (the failure prints the new one).
TEST_F(PlacerTest, EveryLayoutTheCoursesUseIsPinned) {
  firstUse();
  std::set<std::array<int, 4>> rows;
  for (int stage = 0; stage < 10; ++stage)
    for (const CourseRow& r : CourseRows(stage))
      rows.insert({r.potTypeNum, r.potLandPosition, r.playLevel, r.isDoubleDia});
  testing_support::Fingerprint print;
  for (const auto& r : rows) {
    const std::string placed = place(BlockOrder(static_cast<float>(r[0]), static_cast<float>(r[1]),
                                                static_cast<float>(r[2]), static_cast<float>(r[3])));
    EXPECT_NE(placed, "") << r[0] << " " << r[1] << " " << r[2] << " " << r[3];
    print.add(Str(r[0], " ", r[1], " ", r[2], " ", r[3], ": ", placed, "\n"));
    recycle();
  }
  const std::size_t pinnedRows = 113;
  const std::uint32_t pinnedLayouts = 0xfeb13074u;
  EXPECT_TRUE(rows.size() == pinnedRows && print.value() == pinnedLayouts)
      << "the layouts are now " << rows.size() << " rows, 0x" << std::hex << print.value() << "u";
}

struct Layout {
  BlockOrder row;
  const char* pieces;
};

class PlacerLayoutTest : public PlacerTest, public ::testing::WithParamInterface<Layout> {};

TEST_P(PlacerLayoutTest, PlacesTheRowsPieces) {
  firstUse();
  EXPECT_EQ(place(GetParam().row), GetParam().pieces);
  recycle();
  EXPECT_EQ(shown(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PlacerLayoutTest,
    ::testing::Values(
        // plain layouts take the row's lane arrangement
        Layout{BlockOrder(0, 1, 4, 0), "Obstacle4@-2.5,0 PotDown0@0,0 Third4@2.5,0 "},
        Layout{BlockOrder(0, 0, 3, 11), "Hurdle4@2.5,-14 Obstacle3@0,0 PotDown0@-2.5,0 Third3@2.5,0 "},
        Layout{BlockOrder(1, 2, 21, 8),
               "AddPot3@-2.5,-14 AddPotDouble3@2.5,-14 Obstacle3@-2.5,0 PotMiddle2@2.5,0 Third3@0,0 "},
        // double layouts ignore the lane
        Layout{BlockOrder(0, 2, 7, 1), "Obstacle0@0,0 PotDown1@-2.5,0 PotDownDouble1@2.5,0 "},
        Layout{BlockOrder(0, 1, 10, 6), "AddPot0@0,-14 Obstacle3@0,0 PotDown1@-2.5,0 PotDownDouble1@2.5,0 "},
        Layout{BlockOrder(1, 0, 12, 13),
               "Hurdle3@0,-14 Obstacle5@0,0 PotMiddle1@-2.5,0 PotMiddleDouble1@2.5,0 "},
        // fractions are dropped
        Layout{BlockOrder(0.9f, 1.7f, 4.2f, 0.5f), "Obstacle4@-2.5,0 PotDown0@0,0 Third4@2.5,0 "},
        // outside the tables nothing is placed
        Layout{BlockOrder(0, 0, 14, 0), ""}, Layout{BlockOrder(1, 0, 23, 0), ""},
        Layout{BlockOrder(0, 0, -1, 0), ""}, Layout{BlockOrder(0, 0, 3, 15), ""},
        Layout{BlockOrder(0, 0, 3, -1), ""}),
    [](const auto& testCase) {
      const BlockOrder& r = testCase.param.row;
      return "Row" + testing_support::CaseName(r.x) + "_" + testing_support::CaseName(r.y) + "_" +
             testing_support::CaseName(r.z) + "_" + testing_support::CaseName(r.w) + "Case" +
             std::to_string(testCase.index);
    });

TEST_F(PlacerTest, PotsHitInOneUseShowAgainAtTheNext) {
  firstUse();
  place(BlockOrder(0, 0, 0, 0));
  GameObject& pot = *placer->PotChild[0];
  pot.SetActive(false); // the cube took it
  recycle();
  place(BlockOrder(0, 0, 0, 0));
  EXPECT_TRUE(pot.activeSelf());
}

TEST_F(PlacerTest, TheFirstUseShowsNoPotsAgainAndRecyclingBeforeAnyStartTouchesOneHurdle) {
  GameObject& pot = *placer->PotChild[0];
  pot.SetActive(false);
  for (GameObject* p : pieces)
    p->SetActive(true);
  placer->setDeactiveAll(); // never started: only the add-on obstacle list's eighth piece
  EXPECT_FALSE(placer->Ob04AddObstacleOnly[7]->activeSelf());
  EXPECT_TRUE(placer->Ob04AddObstacleOnly[0]->activeSelf());
  EXPECT_TRUE(placer->Ob02sObstacleOnly[0]->activeSelf());
  for (GameObject* p : pieces)
    p->SetActive(false);
  place(BlockOrder(0, 0, 0, 0));
  EXPECT_FALSE(pot.activeSelf());
}

TEST_F(PlacerTest, ReportsABadPotTypeAndAMissingEndMarker) {
  firstUse();
  {
    LogCapture log;
    EXPECT_EQ(place(BlockOrder(2, 0, 0, 0)), "");
    EXPECT_TRUE(log.contains("Ob01Num must 0 or1"));
    recycle();
  }
  placer->End.reset();
  for (int use = 0; use < 2; ++use) {
    LogCapture log;
    EXPECT_NE(place(BlockOrder(0, 0, 0, 0)), "");
    EXPECT_TRUE(log.contains("ObjectGroupCreator of :Group: is dont have End"));
    recycle();
  }
  LogCapture log;
  place(BlockOrder(2, 0, 0, 0));
  EXPECT_FALSE(log.contains("is dont have End"));
}

// Scene data that lacks a piece places what it has rather than reaching past a list.
TEST_F(PlacerTest, AShortListPlacesWhatItHas) {
  firstUse();
  placer->Ob03s.resize(2);
  EXPECT_EQ(place(BlockOrder(0, 1, 4, 0)), "Obstacle4@-2.5,0 PotDown0@0,0 ");
}

TEST_F(PlacerTest, TheReducedPlacerShowsThePlainLayoutOfTheSecondaryRow) {
  GameObject& simple = scene().CreateObject("Simple");
  auto& p = simple.AddComponent<SimpleObjectGroupCreator>();
  p.Ob01aPotDown = placer->Ob01aPotDown;
  p.Ob01bPotMiddle = placer->Ob01bPotMiddle;
  p.Ob02sObstacleOnly = placer->Ob02sObstacleOnly;
  p.Ob03s = placer->Ob03s;
  p.End = placer->End;
  simple.SetActive(false);
  ObstacleGenerator::presentBlockOrderAdd = Vec3(0.0f);
  simple.SetActive(true);
  EXPECT_EQ(shown(), "Obstacle0@0,0 PotDown0@-2.5,0 Third0@2.5,0 ");
  frames(1);
  p.setDeactiveAll();
  EXPECT_EQ(shown(), "");
}

} // namespace
