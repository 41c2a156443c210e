#pragma once
// Every fact about each stage, one row per stage: what the stage card shows, how the stage
// is locked, the spawn beat, the run, the bend of the world, the music, the course and the
// look of the play scene (which the menu's stage card previews). Every per-stage lookup reads a row
// here; adding a stage is adding a row (and its course in play/CourseRows.cpp).
//
// A stage index outside the table is "no stage": Find gives none, and Row gives the
// no-stage row, for the code that must run something all the same: the first stage's
// course, beat and look at the short run distance, with no title, stars, price or lock.
#include <array>

#include "platform/core/Math.h"
#include "platform/render/Render.h"

inline constexpr int kStageCount = 10;

// Which of the two stage loops plays (the entry of `SoundManager::BgmClips`).
enum class StageMusic { A = 1, B = 2 };

// How the world bends at each re-targeting of `CurvedWorldController`.
enum class StageBend {
  Dip,      // down ahead
  Sway,     // down ahead, swaying left and right
  Wind,     // a left, a right and a rise in turn
  Rise,     // up ahead, quickly
  RiseSway, // up ahead, swaying, quickly
  Turn,     // down ahead while the world and the camera swing
};

enum class RoadPattern { Checker, Grid, Stripes, Dots };
enum class SkyKind { Clouds, Stars, Rain, Rays };

// The play scene's colours and backdrop.
struct StageLook {
  const char* theme;
  tl::Color skyTop, horizon, abyss; // the backdrop from its top down; the fog is the horizon
  tl::Color cube;
  tl::Color road, roadTile; // the road's base and the pattern laid over it
  tl::Color obstacle, third, pot;
  tl::Color orb, halo;
  tl::Color star, deco;
  tl::Color ambient, sun;
  RoadPattern pattern;
  SkyKind sky;
  tl::MeshKind decoMesh;
  bool flatDeco; // decorations lie flat and thin (petals)
  float orbSize;
  tl::Vec3 orbAt;       // in the backdrop, whose origin is the camera rig
  tl::MeshKind orbMesh; // a moon or a sun (sphere), or a star
  bool orbTurns;        // the orb turns as it breathes
  bool orbGlows;        // false: a dark eye that gives no light
  bool ring;            // a planet's ring around the orb
  // The glow with the graphics switch on: light stages glow only from their brightest
  // spots and gently, so the road and the pieces never white out; dark ones glow more.
  float glowThreshold, glowIntensity;
};

struct StageRow {
  const char* title; // on the stage card
  int level;         // the card's stars, 1 to 5
  // The game service's achievement for the stage's first perfect run; null: the stage has none.
  const char* perfectAward;

  // The lock. A stage without one is open whatever is stored; otherwise it opens for
  // `price` diamonds or with reward-box key `key` (0 or 1), as its lock mode says.
  bool hasLock;
  int price;           // 0: not for sale
  int key;             // -1: no key opens it
  int enabledDefault;  // "StageEnableCheckNN" before anything is stored (1 open)
  int lockModeDefault; // "WhenEnterLockScreenNN" before anything is stored (0 diamonds, 1 key, 3 open)

  // The spawner's beat: the first row after beatStart seconds, then one every beatRepeat.
  float beatStart, beatRepeat;
  // How far ahead of the spawner a course group stands.
  float runDistance;
  int course; // the course of play/CourseRows.cpp

  int bendDelay; // seconds before the world first re-targets its bend
  StageBend bend;
  bool tilted; // the bend's object leans 16 degrees forward

  StageMusic music;
  StageLook look; // the menu's stage card previews it too
};

class StageTable {
public:
  // The stage's row, or none for an index outside the table.
  static const StageRow* Find(int stage);
  // The stage's row, or the no-stage row for an index outside the table.
  static const StageRow& Row(int stage);
  static const std::array<StageRow, kStageCount>& Rows();
};
