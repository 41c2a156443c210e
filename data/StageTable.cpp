/*
 * Holds the constant data of the stages and hands out rows by index. Access goes through Rows,
 * which makes the array once; Find checks an index and points into that array, and Row builds on
 * Find to give a usable row for any index at all. An index is one less than the number in the
 * title, so 0 is "01 SQUARE's DREAM" and 9 is "10 ABYSS RAIN".
 */
#include "data/StageTable.h"

using tl::Color;
using tl::MeshKind;

// The local static is filled by the first call, and the language makes that happen once even if
// threads meet there; later calls return the same array. Values are given by position, so a row
// must follow the field order of StageRow, and a field added in the middle shifts what comes after
// it. Row order matters as much, since SelectedStage::PlayerIndex picks a stage by its place. The
// last two rows have nullptr where the first eight name a "StageClear" string, so code reading
// that field has to expect null.
const std::array<StageRow, kStageCount>& StageTable::Rows() {
  // Built on first use: the colours are not constant expressions, and a row may be read
  // while other class-wide values are first made.
  // clang-format off
  static const std::array<StageRow, kStageCount> rows = {{
    // 01 SQUARE's DREAM: a pastel dawn with floating candy cubes.
    {"01 SQUARE's DREAM", 1, "StageClear01",
     true, 0, -1, 1, 3,
     1.92f, 0.96f, 120.0f, 0,
     4, StageBend::Dip, false,
     StageMusic::A,
     {"dream", Color::Rgb(255, 170, 215), Color::Rgb(255, 232, 205), Color::Rgb(175, 140, 225), Color::Rgb(255, 196, 42), Color::Rgb(118, 96, 176), Color::Rgb(146, 124, 204), Color::Rgb(222, 30, 60), Color::Rgb(40, 30, 70), Color::Rgb(40, 215, 255), Color::Rgb(255, 250, 236), Color::Rgb(255, 190, 225, 0.35f), Color::Rgb(255, 255, 255), Color::Rgb(255, 160, 205), Color::Rgb(150, 140, 165), Color::Rgb(245, 232, 232),
      RoadPattern::Checker, SkyKind::Clouds, MeshKind::Box, false, 26.0f, {-52, -18, 380}, MeshKind::Sphere, false, true, false, 0.9f, 0.5f}},
    // 02 VIOLET SKY: dusk in deep violet.
    {"02 VIOLET SKY", 2, "StageClear02",
     true, 0, -1, 0, 3,
     1.92f, 0.96f, 120.0f, 1,
     10, StageBend::Sway, false,
     StageMusic::A,
     {"violet sky", Color::Rgb(64, 24, 132), Color::Rgb(206, 124, 232), Color::Rgb(36, 12, 76), Color::Rgb(66, 214, 255), Color::Rgb(58, 32, 98), Color::Rgb(86, 52, 136), Color::Rgb(255, 124, 30), Color::Rgb(240, 240, 170), Color::Rgb(130, 255, 196), Color::Rgb(255, 236, 250), Color::Rgb(255, 170, 240, 0.3f), Color::Rgb(255, 230, 255), Color::Rgb(150, 90, 210), Color::Rgb(130, 115, 160), Color::Rgb(235, 220, 250),
      RoadPattern::Dots, SkyKind::Clouds, MeshKind::Sphere, false, 20.0f, {46, -24, 380}, MeshKind::Sphere, false, true, false, 0.8f, 0.6f}},
    // 03 UNDER THE MOON: a night road under a big pale moon.
    {"03 UNDER THE MOON", 3, "StageClear03",
     true, 1000, -1, 0, 0,
     1.92f, 0.96f, 120.0f, 2,
     4, StageBend::Wind, false,
     StageMusic::A,
     {"under the moon", Color::Rgb(6, 10, 36), Color::Rgb(44, 64, 126), Color::Rgb(3, 5, 20), Color::Rgb(255, 92, 160), Color::Rgb(30, 40, 76), Color::Rgb(46, 62, 108), Color::Rgb(245, 80, 40), Color::Rgb(176, 186, 214), Color::Rgb(90, 240, 255), Color::Rgb(236, 240, 255), Color::Rgb(150, 170, 255, 0.3f), Color::Rgb(220, 230, 255), Color::Rgb(70, 90, 150), Color::Rgb(100, 110, 150), Color::Rgb(200, 210, 255),
      RoadPattern::Grid, SkyKind::Stars, MeshKind::Diamond, false, 40.0f, {40, -12, 390}, MeshKind::Sphere, false, true, false, 0.7f, 0.9f}},
    // 04 DANCING STAR: a magenta night around a spinning star.
    {"04 DANCING STAR", 2, "StageClear04",
     true, 0, -1, 1, 3,
     1.875f, 0.9375f, 80.0f, 3,
     2, StageBend::Rise, true,
     StageMusic::B,
     {"dancing star", Color::Rgb(40, 0, 62), Color::Rgb(176, 40, 150), Color::Rgb(18, 0, 34), Color::Rgb(140, 255, 90), Color::Rgb(56, 16, 72), Color::Rgb(92, 32, 112), Color::Rgb(255, 156, 36), Color::Rgb(232, 220, 255), Color::Rgb(70, 230, 255), Color::Rgb(255, 236, 120), Color::Rgb(255, 140, 220, 0.35f), Color::Rgb(255, 240, 160), Color::Rgb(255, 90, 200), Color::Rgb(130, 100, 150), Color::Rgb(255, 220, 240),
      RoadPattern::Checker, SkyKind::Stars, MeshKind::Diamond, false, 24.0f, {0, -20, 380}, MeshKind::Diamond, true, true, false, 0.72f, 0.8f}},
    // 05 INDUSTRY: smog, chimneys and a rust-red sun over concrete.
    {"05 INDUSTRY", 3, "StageClear05",
     true, 0, 0, 0, 1,
     1.875f, 0.9375f, 80.0f, 4,
     4, StageBend::RiseSway, true,
     StageMusic::B,
     {"industry", Color::Rgb(72, 58, 52), Color::Rgb(214, 134, 72), Color::Rgb(40, 30, 28), Color::Rgb(255, 250, 90), Color::Rgb(78, 78, 84), Color::Rgb(108, 104, 98), Color::Rgb(50, 130, 240), Color::Rgb(200, 205, 215), Color::Rgb(60, 245, 205), Color::Rgb(255, 196, 120), Color::Rgb(255, 150, 80, 0.3f), Color::Rgb(255, 200, 150), Color::Rgb(70, 62, 58), Color::Rgb(140, 125, 115), Color::Rgb(255, 215, 170),
      RoadPattern::Stripes, SkyKind::Clouds, MeshKind::Cylinder, false, 30.0f, {55, -32, 380}, MeshKind::Sphere, false, true, false, 0.88f, 0.5f}},
    // 06 ON THE STAR: deep space beside a ringed planet.
    {"06 ON THE STAR", 4, "StageClear06",
     true, 2000, -1, 0, 0,
     1.92f, 0.96f, 120.0f, 5,
     10, StageBend::Turn, false,
     StageMusic::A,
     {"on the star", Color::Rgb(4, 4, 20), Color::Rgb(62, 40, 124), Color::Rgb(0, 0, 10), Color::Rgb(190, 120, 255), Color::Rgb(24, 60, 80), Color::Rgb(40, 110, 130), Color::Rgb(150, 245, 60), Color::Rgb(240, 200, 120), Color::Rgb(255, 120, 220), Color::Rgb(232, 140, 80), Color::Rgb(255, 170, 110, 0.25f), Color::Rgb(255, 255, 255), Color::Rgb(120, 140, 220), Color::Rgb(100, 110, 140), Color::Rgb(220, 225, 255),
      RoadPattern::Grid, SkyKind::Stars, MeshKind::Sphere, false, 46.0f, {-60, -26, 390}, MeshKind::Sphere, false, true, true, 0.7f, 0.9f}},
    // 07 IN TO THE VOID: black, a dark eye with a violet rim, a glowing grid.
    {"07 IN TO THE VOID", 5, "StageClear07",
     true, 0, 1, 0, 1,
     1.92f, 0.96f, 120.0f, 6,
     4, StageBend::Turn, false,
     StageMusic::A,
     {"into the void", Color::Rgb(0, 0, 0), Color::Rgb(52, 20, 72), Color::Rgb(0, 0, 0), Color::Rgb(255, 255, 255), Color::Rgb(20, 20, 30), Color::Rgb(70, 70, 100), Color::Rgb(255, 40, 60), Color::Rgb(140, 130, 176), Color::Rgb(60, 230, 255), Color::Rgb(12, 0, 24), Color::Rgb(190, 70, 255, 0.4f), Color::Rgb(210, 200, 255), Color::Rgb(90, 40, 140), Color::Rgb(90, 90, 110), Color::Rgb(220, 215, 240),
      RoadPattern::Grid, SkyKind::Stars, MeshKind::Pyramid, false, 36.0f, {0, -24, 390}, MeshKind::Sphere, false, false, true, 0.65f, 1.0f}},
    // 08 FLOWER: a spring meadow with drifting petals.
    {"08 FLOWER", 5, "StageClear08",
     true, 3000, -1, 0, 0,
     1.875f, 0.9375f, 80.0f, 7,
     4, StageBend::Turn, false,
     StageMusic::B,
     {"flower", Color::Rgb(130, 214, 196), Color::Rgb(255, 222, 236), Color::Rgb(92, 170, 120), Color::Rgb(255, 90, 180), Color::Rgb(64, 136, 64), Color::Rgb(88, 168, 80), Color::Rgb(150, 36, 206), Color::Rgb(60, 34, 18), Color::Rgb(40, 200, 255), Color::Rgb(255, 228, 90), Color::Rgb(255, 255, 200, 0.35f), Color::Rgb(255, 255, 255), Color::Rgb(255, 150, 200), Color::Rgb(160, 170, 150), Color::Rgb(255, 250, 230),
      RoadPattern::Checker, SkyKind::Clouds, MeshKind::Sphere, true, 24.0f, {50, -16, 380}, MeshKind::Sphere, false, true, false, 0.9f, 0.5f}},
    // 09 SUNSHINE: a blue noon over warm sand, the sun throwing rays.
    {"09 SUNSHINE", 4, nullptr,
     false, 0, -1, 0, 0,
     1.4f, 0.9376f, 80.0f, 8,
     4, StageBend::Turn, false,
     StageMusic::A,
     {"sunshine", Color::Rgb(56, 146, 255), Color::Rgb(255, 232, 156), Color::Rgb(255, 186, 96), Color::Rgb(230, 30, 60), Color::Rgb(170, 130, 80), Color::Rgb(190, 150, 95), Color::Rgb(68, 56, 200), Color::Rgb(70, 36, 24), Color::Rgb(0, 160, 255), Color::Rgb(255, 252, 214), Color::Rgb(255, 222, 100, 0.4f), Color::Rgb(255, 255, 255), Color::Rgb(255, 255, 255), Color::Rgb(175, 170, 160), Color::Rgb(255, 245, 220),
      RoadPattern::Dots, SkyKind::Rays, MeshKind::Sphere, false, 30.0f, {-40, -14, 380}, MeshKind::Sphere, false, true, false, 0.9f, 0.45f}},
    // 10 ABYSS RAIN: a drowned night, rain falling past the road.
    {"10 ABYSS RAIN", 5, nullptr,
     false, 0, -1, 0, 0,
     1.875f, 0.4688f, 80.0f, 8,
     4, StageBend::Turn, false,
     StageMusic::A,
     {"abyss rain", Color::Rgb(10, 24, 36), Color::Rgb(44, 96, 116), Color::Rgb(4, 10, 18), Color::Rgb(250, 230, 120), Color::Rgb(24, 34, 46), Color::Rgb(40, 60, 76), Color::Rgb(255, 80, 124), Color::Rgb(156, 196, 216), Color::Rgb(130, 255, 160), Color::Rgb(180, 220, 232), Color::Rgb(100, 200, 230, 0.25f), Color::Rgb(170, 220, 255), Color::Rgb(40, 70, 90), Color::Rgb(95, 110, 125), Color::Rgb(190, 215, 235),
      RoadPattern::Stripes, SkyKind::Rain, MeshKind::Cylinder, false, 22.0f, {45, -20, 380}, MeshKind::Sphere, false, true, false, 0.75f, 0.8f}},
  }};
  // clang-format on
  return rows;
}

// Null lets a caller tell an index that names no stage from a real one, a difference that Row
// hides. Find(8) points to "09 SUNSHINE"; Find(-1) and Find(kStageCount) give null.
const StageRow* StageTable::Find(int stage) {
  // The signed test has to come before the cast below: -1 turned into size_t would be a huge
  // index, and operator[] of std::array is not required to check it.
  if (stage < 0 || stage >= kStageCount) return nullptr;
  return &Rows()[static_cast<std::size_t>(stage)];
}

// Gives a reference for any int, so callers such as SelectedStage::Row need no null test. An index
// outside the table yields the no-stage row, which can be told by its empty title and level 0; the
// table's own levels run from 1 to 5.
const StageRow& StageTable::Row(int stage) {
  // Made once, on the first call of Row, even when that call asks for a real stage, as the
  // declaration stands before the lookup. The lambda lets the row be edited while it is built and
  // const afterwards.
  static const StageRow noStage = [] {
    // A copy, so the edits below leave the table's first row alone. Whatever is not overwritten
    // stays as in stage 0, including its music and look, so code that draws or plays the stage
    // still gets usable values. A new StageRow field is also taken from stage 0 unless it is reset
    // here.
    StageRow r = Rows().front();
    r.title = "";
    r.level = 0;
    r.perfectAward = nullptr;
    r.hasLock = false;
    r.price = 0;
    // -1 marks the missing key, since 0 and 1 occur as keys in the rows.
    r.key = -1;
    r.enabledDefault = 0;
    r.lockModeDefault = 0;
    // Set outright, so the distance does not follow the first row when that one is tuned.
    r.runDistance = 80.0f;
    return r;
  }();
  // Going through Find keeps the range rule in one place. Both possible results are static
  // objects, so the reference stays valid after the return.
  const StageRow* row = Find(stage);
  return row ? *row : noStage;
}
