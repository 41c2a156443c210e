// The course side of "gameplay": course tables, the pool of course groups and their pieces,
// the piece materials, the spawner and the checkpoint counter.
//
// Index
//   1. Looks        one material per kind of piece; obstacles take the stage's colour
//   2. Pots         diamond pots: pot-down, pot-middle and add-on families
//   3. Obstacles    tall obstacles, tall third pieces, low add-on hurdles
//   4. Groups       one pooled course group with every piece list
//   5. BuildCourse  the whole course and what rides on the player
//
// Fair play, as the pieces are laid out:
// - Every piece stays inside its lane (1.8 wide, lanes 2.5 apart), so the cube on the next
//   lane always passes; base pieces are 1.8 deep, leaving room to change lanes between
//   rows even on the fastest beat.
// - Pots reach down to the ground: a cube running on its lane always collects them.
// - Obstacles and third pieces are 6 high, beyond any jump; add-on hurdles are 1.4 high
//   and 1.4 deep, cleared by a jump (about 14 units long, 4.6 high) with room to spare.
#include <array>
#include <memory>
#include <string>

#include "data/SelectedStage.h"
#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "play/ObjectGroupCreator.h"
#include "play/ObstacleGenerator.h"
#include "play/ObstacleOrderByIndex.h"
#include "play/ObstacleRegistry.h"
#include "play/PlayerController.h"
#include "play/ProgressCheckCounter.h"
#include "play/StageCubeMaterials.h"
#include "scenes/gameplay/Course.h"

using namespace tl;

namespace scenes {
namespace {

using MaterialPtr = std::shared_ptr<Material>;

// ---- 1. Looks ----------------------------------------------------------------------------

struct Looks {
  MaterialPtr gem;    // every diamond of the main pots (the pot material list's entry 0)
  MaterialPtr addGem; // add-on pots are gold, so the eye reads them as the extra ones
  MaterialPtr plinth; // stands of type-0 pots
  MaterialPtr stand;  // stands of type-1 pots
  MaterialPtr third;  // dark stone: the third pieces
  MaterialPtr hurdle; // hazard orange: low add-on obstacles you jump
  MaterialPtr stripe; // their black bands
  std::array<MaterialPtr, kStageCount> obstacle; // each stage's obstacle colour
};

MaterialPtr Glow(Color c, float glow) {
  MaterialPtr m = Material::Create(c);
  m->emissionColor = Color{c.r * glow, c.g * glow, c.b * glow, 1.0f};
  return m;
}

Looks MakeLooks() {
  Looks l;
  l.gem = Glow(Color::Rgb(80, 230, 255), 0.6f);
  l.addGem = Glow(Color::Rgb(255, 210, 60), 0.5f);
  l.plinth = Material::Create(Color::Rgb(200, 205, 220));
  l.stand = Material::Create(Color::Rgb(150, 120, 200));
  l.third = Material::Create(Color::Rgb(70, 78, 92));
  l.hurdle = Glow(Color::Rgb(255, 140, 20), 0.2f);
  l.stripe = Material::Create(Color::Rgb(25, 25, 30));
  // Each stage's obstacles in its look's colour, which keeps clear of its cube and road.
  for (std::size_t i = 0; i < l.obstacle.size(); ++i)
    l.obstacle[i] = Material::Create(StageTable::Rows()[i].look.obstacle);
  return l;
}

// What every piece builder needs: where to put things and who keeps their renderers.
struct Build {
  Scene& scene;
  const Looks& looks;
  StageCubeMaterials& materials;
  ObjectGroupCreator& placer;
};

MeshRenderer& Part(Build& b, GameObject& parent, MeshKind kind, Vec3 pos, Vec3 scale, const MaterialPtr& m,
                   Vec3 euler = Vec3(0.0f)) {
  GameObject& o = b.scene.CreateObject("Part", &parent);
  o.transform().setLocalPosition(pos);
  o.transform().setLocalScale(scale);
  o.transform().setLocalEulerAngles(euler);
  return o.AddComponent<MeshRenderer>(kind, m);
}

BoxCollider& Box(GameObject& o, Vec3 center, Vec3 size, const char* tag) {
  o.setTag(tag);
  auto& box = o.AddComponent<BoxCollider>();
  box.center = center;
  box.size = size;
  box.isTrigger = true;
  return box;
}

// A piece: a child of the layout that its list switches on and moves; off until placed.
GameObject& Piece(Build& b, GameObject& layout, const std::string& name) {
  GameObject& o = b.scene.CreateObject(name, &layout);
  o.SetActive(false);
  return o;
}

// ---- 2. Pots -----------------------------------------------------------------------------

// The pot the cube collects: a trigger from the ground up, the diamond drawn above it.
// Hidden by the cube when hit, shown again by the placer at the group's next use.
void Pot(Build& b, GameObject& piece, float gemHeight, bool mainPot) {
  GameObject& pot = b.scene.CreateObject("Pot", &piece);
  Box(pot, Vec3(0.0f, 1.3f, 0.0f), Vec3(1.4f, 2.6f, 1.4f), "Pots");
  MeshRenderer& gem = Part(b, pot, MeshKind::Diamond, Vec3(0.0f, gemHeight, 0.0f), Vec3(0.8f, 1.0f, 0.8f),
                           mainPot ? b.looks.gem : b.looks.addGem);
  if (mainPot) b.materials.potCubeMeshRenderer.push_back(gem);
  b.placer.PotChild.push_back(pot);
}

// Type-0 pots sit low on plinths; index 1 marks the higher levels with a round plinth.
GameObject& PotDown(Build& b, GameObject& layout, int index, const char* list) {
  GameObject& piece = Piece(b, layout, std::string(list) + std::to_string(index));
  if (index == 0)
    Part(b, piece, MeshKind::Box, Vec3(0.0f, 0.2f, 0.0f), Vec3(1.2f, 0.4f, 1.2f), b.looks.plinth);
  else
    Part(b, piece, MeshKind::Cylinder, Vec3(0.0f, 0.2f, 0.0f), Vec3(1.3f, 0.4f, 1.3f), b.looks.plinth);
  Pot(b, piece, 1.1f, true);
  return piece;
}

// Type-1 pots stand higher on violet stands of three shapes, each flat on top under its
// diamond, so none reads as a spike.
GameObject& PotMiddle(Build& b, GameObject& layout, int index, const char* list) {
  GameObject& piece = Piece(b, layout, std::string(list) + std::to_string(index));
  switch (index) {
  case 0: // a post on a foot, with a dish on top
    Part(b, piece, MeshKind::Cylinder, Vec3(0.0f, 0.08f, 0.0f), Vec3(0.9f, 0.16f, 0.9f), b.looks.stand);
    Part(b, piece, MeshKind::Cylinder, Vec3(0.0f, 0.6f, 0.0f), Vec3(0.3f, 1.0f, 0.3f), b.looks.stand);
    Part(b, piece, MeshKind::Cylinder, Vec3(0.0f, 1.1f, 0.0f), Vec3(0.8f, 0.12f, 0.8f), b.looks.stand);
    break;
  case 1: // a pedestal: base, column and cap
    Part(b, piece, MeshKind::Box, Vec3(0.0f, 0.15f, 0.0f), Vec3(1.2f, 0.3f, 1.2f), b.looks.stand);
    Part(b, piece, MeshKind::Cylinder, Vec3(0.0f, 0.65f, 0.0f), Vec3(0.55f, 0.7f, 0.55f), b.looks.stand);
    Part(b, piece, MeshKind::Box, Vec3(0.0f, 1.06f, 0.0f), Vec3(0.95f, 0.12f, 0.95f), b.looks.stand);
    break;
  default:
    // A gate of two slim posts and a lintel, all inside the lane.
    Part(b, piece, MeshKind::Box, Vec3(-0.75f, 1.2f, 0.0f), Vec3(0.15f, 2.4f, 0.15f), b.looks.stand);
    Part(b, piece, MeshKind::Box, Vec3(0.75f, 1.2f, 0.0f), Vec3(0.15f, 2.4f, 0.15f), b.looks.stand);
    Part(b, piece, MeshKind::Box, Vec3(0.0f, 2.45f, 0.0f), Vec3(1.65f, 0.15f, 0.15f), b.looks.stand);
    break;
  }
  Pot(b, piece, 1.6f, true);
  return piece;
}

// Add-on pots: gold, on five different small stands.
GameObject& AddPot(Build& b, GameObject& layout, int index, const char* list) {
  GameObject& piece = Piece(b, layout, std::string(list) + std::to_string(index));
  switch (index) {
  case 0: break;
  case 1:
    Part(b, piece, MeshKind::Cylinder, Vec3(0.0f, 0.3f, 0.0f), Vec3(0.9f, 0.6f, 0.9f), b.looks.plinth);
    break;
  case 2:
    Part(b, piece, MeshKind::Box, Vec3(0.0f, 0.3f, 0.0f), Vec3(0.9f, 0.6f, 0.9f), b.looks.plinth);
    break;
  case 3: // two steps
    Part(b, piece, MeshKind::Box, Vec3(0.0f, 0.18f, 0.0f), Vec3(1.0f, 0.36f, 1.0f), b.looks.plinth);
    Part(b, piece, MeshKind::Box, Vec3(0.0f, 0.52f, 0.0f), Vec3(0.65f, 0.32f, 0.65f), b.looks.plinth);
    break;
  default:
    Part(b, piece, MeshKind::Sphere, Vec3(0.0f, 0.3f, 0.0f), Vec3(0.7f, 0.6f, 0.7f), b.looks.plinth);
    break;
  }
  Pot(b, piece, 1.0f, false);
  return piece;
}

// ---- 3. Obstacles ------------------------------------------------------------------------

constexpr Vec3 kTallCenter{0.0f, 3.0f, 0.0f};
constexpr Vec3 kTallSize{1.8f, 6.0f, 1.8f};

// Tall obstacles in the stage's colour, seven silhouettes.
GameObject& Obstacle(Build& b, GameObject& layout, int index) {
  GameObject& piece = Piece(b, layout, "Obstacle" + std::to_string(index));
  Box(piece, kTallCenter, kTallSize, "Obstacle");
  const MaterialPtr& m = b.looks.obstacle[0];
  auto part = [&](MeshKind k, Vec3 pos, Vec3 scale) {
    b.materials.obstacleCubeMeshRenderer.push_back(Part(b, piece, k, pos, scale, m));
  };
  switch (index) {
  case 0: part(MeshKind::Box, Vec3(0, 3, 0), Vec3(1.8f, 6, 1.8f)); break;
  case 1: // twin pillars under a beam
    part(MeshKind::Box, Vec3(-0.5f, 2.7f, 0), Vec3(0.8f, 5.4f, 1.8f));
    part(MeshKind::Box, Vec3(0.5f, 2.7f, 0), Vec3(0.8f, 5.4f, 1.8f));
    part(MeshKind::Box, Vec3(0, 5.7f, 0), Vec3(1.8f, 0.6f, 1.8f));
    break;
  case 2: // stepped tower
    part(MeshKind::Box, Vec3(0, 1, 0), Vec3(1.8f, 2, 1.8f));
    part(MeshKind::Box, Vec3(0, 3, 0), Vec3(1.4f, 2, 1.4f));
    part(MeshKind::Box, Vec3(0, 5, 0), Vec3(1.0f, 2, 1.0f));
    break;
  case 3: // a cross seen from above
    part(MeshKind::Box, Vec3(0, 3, 0), Vec3(1.8f, 6, 0.6f));
    part(MeshKind::Box, Vec3(0, 3, 0), Vec3(0.6f, 6, 1.8f));
    break;
  case 4: // block with a spike
    part(MeshKind::Box, Vec3(0, 2, 0), Vec3(1.6f, 4, 1.6f));
    part(MeshKind::Pyramid, Vec3(0, 5, 0), Vec3(1.6f, 2, 1.6f));
    break;
  case 5: // hourglass
    part(MeshKind::Box, Vec3(0, 1, 0), Vec3(1.8f, 2, 1.8f));
    part(MeshKind::Cylinder, Vec3(0, 3, 0), Vec3(0.8f, 2, 0.8f));
    part(MeshKind::Box, Vec3(0, 5, 0), Vec3(1.8f, 2, 1.8f));
    break;
  default: // capped column
    part(MeshKind::Cylinder, Vec3(0, 2.8f, 0), Vec3(1.6f, 5.6f, 1.6f));
    part(MeshKind::Box, Vec3(0, 5.8f, 0), Vec3(1.8f, 0.4f, 1.8f));
    break;
  }
  return piece;
}

// Third pieces: as tall as the obstacles but dark stone, so the eye tells them apart.
GameObject& Third(Build& b, GameObject& layout, int index) {
  GameObject& piece = Piece(b, layout, "Third" + std::to_string(index));
  Box(piece, kTallCenter, kTallSize, "Obstacle");
  const MaterialPtr& m = b.looks.third;
  auto part = [&](MeshKind k, Vec3 pos, Vec3 scale, Vec3 euler = Vec3(0.0f)) {
    Part(b, piece, k, pos, scale, m, euler);
  };
  switch (index) {
  case 0: // stacked crates, each turned a little
    part(MeshKind::Box, Vec3(0, 1, 0), Vec3(1.7f, 2, 1.7f));
    part(MeshKind::Box, Vec3(0, 3, 0), Vec3(1.5f, 2, 1.5f), Vec3(0, 12, 0));
    part(MeshKind::Box, Vec3(0, 5, 0), Vec3(1.3f, 2, 1.3f), Vec3(0, -12, 0));
    break;
  case 1: part(MeshKind::Pyramid, Vec3(0, 3, 0), Vec3(1.8f, 6, 1.8f)); break;
  case 2: part(MeshKind::Cylinder, Vec3(0, 3, 0), Vec3(1.7f, 6, 1.7f)); break;
  case 3: // boulder on a block
    part(MeshKind::Box, Vec3(0, 2, 0), Vec3(1.8f, 4, 1.8f));
    part(MeshKind::Sphere, Vec3(0, 5, 0), Vec3(1.8f, 2, 1.8f));
    break;
  case 4: // three slabs
    part(MeshKind::Box, Vec3(0, 3, -0.7f), Vec3(1.8f, 6, 0.4f));
    part(MeshKind::Box, Vec3(0, 3, 0), Vec3(1.8f, 6, 0.4f));
    part(MeshKind::Box, Vec3(0, 3, 0.7f), Vec3(1.8f, 6, 0.4f));
    break;
  case 5: part(MeshKind::Diamond, Vec3(0, 3, 0), Vec3(1.8f, 6, 1.8f)); break;
  default: // obelisk
    part(MeshKind::Box, Vec3(0, 2.5f, 0), Vec3(1.4f, 5, 1.4f));
    part(MeshKind::Pyramid, Vec3(0, 5.5f, 0), Vec3(1.4f, 1, 1.4f));
    break;
  }
  return piece;
}

// Add-on hurdles: low, orange and black, eight shapes, all jumpable.
GameObject& Hurdle(Build& b, GameObject& layout, int index) {
  GameObject& piece = Piece(b, layout, "Hurdle" + std::to_string(index));
  Box(piece, Vec3(0.0f, 0.7f, 0.0f), Vec3(1.8f, 1.4f, 1.4f), "Obstacle");
  const MaterialPtr& o = b.looks.hurdle;
  const MaterialPtr& k = b.looks.stripe;
  auto part = [&](MeshKind kind, Vec3 pos, Vec3 scale, const MaterialPtr& m, Vec3 euler = Vec3(0.0f)) {
    Part(b, piece, kind, pos, scale, m, euler);
  };
  switch (index) {
  case 0: // striped crate
    part(MeshKind::Box, Vec3(0, 0.7f, 0), Vec3(1.8f, 1.4f, 1.4f), o);
    part(MeshKind::Box, Vec3(0, 0.7f, 0), Vec3(1.82f, 0.3f, 1.42f), k);
    break;
  case 1: // spike strip
    for (float x : {-0.6f, 0.0f, 0.6f})
      part(MeshKind::Pyramid, Vec3(x, 0.7f, 0), Vec3(0.6f, 1.4f, 1.4f), o);
    break;
  case 2: part(MeshKind::Cylinder, Vec3(0, 0.7f, 0), Vec3(1.4f, 1.8f, 1.4f), o, Vec3(0, 0, 90)); break;
  case 3: // barrier with a black top bar
    part(MeshKind::Box, Vec3(0, 0.5f, 0), Vec3(1.8f, 1.0f, 1.4f), o);
    part(MeshKind::Box, Vec3(0, 1.2f, 0), Vec3(1.8f, 0.4f, 1.4f), k);
    break;
  case 4: // two cones
    part(MeshKind::Pyramid, Vec3(-0.45f, 0.7f, 0), Vec3(0.9f, 1.4f, 1.4f), o);
    part(MeshKind::Pyramid, Vec3(0.45f, 0.7f, 0), Vec3(0.9f, 1.4f, 1.4f), k);
    break;
  case 5: part(MeshKind::Sphere, Vec3(0, 0.7f, 0), Vec3(1.8f, 1.4f, 1.4f), o); break;
  case 6: // two steps
    part(MeshKind::Box, Vec3(0, 0.35f, 0), Vec3(1.8f, 0.7f, 1.4f), o);
    part(MeshKind::Box, Vec3(0, 1.05f, 0), Vec3(1.2f, 0.7f, 1.4f), k);
    break;
  default: // spiked crate
    part(MeshKind::Box, Vec3(0, 0.45f, 0), Vec3(1.8f, 0.9f, 1.4f), o);
    for (float x : {-0.6f, 0.0f, 0.6f})
      part(MeshKind::Pyramid, Vec3(x, 1.15f, 0), Vec3(0.5f, 0.5f, 0.5f), k);
    break;
  }
  return piece;
}

// ---- 4. Groups ---------------------------------------------------------------------------

constexpr float kCubeRunPerSecond = 21.6f; // forward travel per second of game time

// How far behind the group's own position its layout sits, by stage. The spawner ends the
// stage four beats after it places the last row, and a group goes back to the pool five
// beats after it came; the rows must be passed by then, so they are laid out at most four
// beats of running ahead of the player, less a margin, and never beyond the stage's
// distance.
float LayoutOffset(const StageRow& stage) {
  constexpr float kMargin = 6.0f;
  const float distance = stage.runDistance;
  const float lead = 4.0f * stage.beatRepeat * kCubeRunPerSecond - kMargin;
  return lead < distance ? lead - distance : 0.0f;
}

GameObject& CourseGroup(Scene& scene, const Looks& looks, StageCubeMaterials& materials,
                        ObstacleRegistry& registry, int index, float layoutOffset) {
  GameObject& group = scene.CreateObject("CourseGroup" + std::to_string(index));
  auto& placer = group.AddComponent<ObjectGroupCreator>();
  GameObject& layout = scene.CreateObject("Layout", &group);
  layout.transform().setLocalPosition(Vec3(0.0f, 0.0f, layoutOffset));
  Build b{scene, looks, materials, placer};

  for (int i = 0; i < 2; ++i) {
    placer.Ob01aPotDown.push_back(PotDown(b, layout, i, "PotDown"));
    placer.Ob01aPotDownDouble.push_back(PotDown(b, layout, i, "PotDownDouble"));
  }
  for (int i = 0; i < 3; ++i) {
    placer.Ob01bPotMiddle.push_back(PotMiddle(b, layout, i, "PotMiddle"));
    placer.Ob01bPotMiddleDouble.push_back(PotMiddle(b, layout, i, "PotMiddleDouble"));
  }
  for (int i = 0; i < 7; ++i) {
    placer.Ob02sObstacleOnly.push_back(Obstacle(b, layout, i));
    placer.Ob03s.push_back(Third(b, layout, i));
  }
  for (int i = 0; i < 5; ++i) {
    placer.Ob04AddPot.push_back(AddPot(b, layout, i, "AddPot"));
    placer.Ob04AddPotDouble.push_back(AddPot(b, layout, i, "AddPotDouble"));
  }
  for (int i = 0; i < 8; ++i)
    placer.Ob04AddObstacleOnly.push_back(Hurdle(b, layout, i));

  // One checkpoint just past the row's base pieces: crossing it means the row is passed.
  GameObject& check = scene.CreateObject("ProgressCheck", &layout);
  check.transform().setLocalPosition(Vec3(0.0f, 0.0f, 2.0f));
  Box(check, Vec3(0.0f, 6.0f, 0.0f), Vec3(12.0f, 14.0f, 0.5f), "ProgressCheck");
  GameObject& end = scene.CreateObject("End", &layout);
  end.transform().setLocalPosition(Vec3(0.0f, 0.0f, 2.0f));
  placer.End = end;

  if (index == 0) {
    for (const auto& list : {&placer.Ob01aPotDown, &placer.Ob01bPotMiddle, &placer.Ob04AddPot})
      registry.potObstacles.insert(registry.potObstacles.end(), list->begin(), list->end());
    for (const auto& list : {&placer.Ob02sObstacleOnly, &placer.Ob03s, &placer.Ob04AddObstacleOnly})
      registry.normalObstacles.insert(registry.normalObstacles.end(), list->begin(), list->end());
  }
  group.SetActive(false);
  return group;
}

} // namespace

// ---- 5. BuildCourse ----------------------------------------------------------------------

ObstacleGenerator& BuildCourse(Scene& scene, PlayerController& player) {
  GameObject& course = scene.CreateObject("Course");
  auto& tables = course.AddComponent<ObstacleOrderByIndex>();
  auto& registry = course.AddComponent<ObstacleRegistry>();
  auto& materials = course.AddComponent<StageCubeMaterials>();
  const Looks looks = MakeLooks();
  materials.potCubeMeterial = {looks.gem};
  materials.obstacleCubeMeterial.assign(looks.obstacle.begin(), looks.obstacle.end());

  // The spawner places rows ahead of its own position, so it rides on the player.
  GameObject& spawnerObj = scene.CreateObject("ObstacleGenerator", &player.gameObject());
  auto& spawner = spawnerObj.AddComponent<ObstacleGenerator>();
  spawner.playerScript = player;
  spawner.obstacleOrderByIndexScript = tables;
  const float offset = LayoutOffset(SelectedStage::Row());
  for (int i = 0; i < kCourseGroupCount; ++i) {
    GameObject& group = CourseGroup(scene, looks, materials, registry, i, offset);
    spawner.obstaclesGroupPlayerIndex00.push_back(group);
    spawner.ObjectgroupCreatorScript.push_back(*group.GetComponent<ObjectGroupCreator>());
  }

  // A small sensor at the cube's centre meets each checkpoint exactly once, whatever the
  // second cube does; it sits inside the cube, so it touches nothing the cube does not.
  GameObject& sensor = scene.CreateObject("ProgressSensor", &player.gameObject());
  auto& sensorBox = sensor.AddComponent<BoxCollider>();
  sensorBox.size = Vec3(0.2f);
  sensorBox.isTrigger = true;
  auto& counter = sensor.AddComponent<ProgressCheckCounter>();
  counter.playerScript = player;

  player.obstacleGeneratorScript = spawner;
  return spawner;
}

void BuildIdleCourseGroups(Scene& scene, int count) {
  GameObject* course = nullptr;
  for (const auto& o : scene.objects())
    if (o->name() == "Course" && !o->destroyed()) course = o.get();
  auto* registry = course ? course->GetComponent<ObstacleRegistry>() : nullptr;
  auto* materials = course ? course->GetComponent<StageCubeMaterials>() : nullptr;
  if (!registry || !materials) return;
  const Looks looks = MakeLooks();
  const float offset = LayoutOffset(SelectedStage::Row());
  for (int i = 0; i < count; ++i)
    CourseGroup(scene, looks, *materials, *registry, kCourseGroupCount + i, offset);
}

} // namespace scenes
