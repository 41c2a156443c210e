// The run controller of "gameplay" and the road it lays: a starting stretch under the
// cube and a pool of pieces that the controller moves ahead as the cube runs.
//
// A piece reaches from its slot back by one slot length, so it is switched off 20 units
// after the cube has left it, out of the trailing camera's view. The road's far end stays
// at least about 70 units ahead of the cube once pieces are placed; the starting stretch
// reaches as far from the start (to 120, where slot 5, the first placed, begins), so the
// fog always hides where the road ends.
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/physics/Physics.h"
#include "platform/render/Render.h"
#include "play/GameController.h"
#include "play/GroundDestroyer.h"
#include "play/ObstacleGenerator.h"
#include "play/PlayerCamera.h"
#include "play/PlayerController.h"
#include "scenes/gameplay/Course.h"

using namespace tl;

namespace scenes {
namespace {

constexpr float kSlot = 30.0f;     // NewWayDistance: one piece's length
constexpr int kGroundPieces = 12;  // at most about six are out at once; the last is never drawn
constexpr float kRoadWidth = 8.0f; // three lanes 2.5 apart and a shoulder each side
constexpr int kFirstSlot = 5;      // the first placed piece's slot, right after the start

struct RoadLooks {
  std::shared_ptr<Material> road = Material::Create(Color::Rgb(46, 48, 66));
  std::shared_ptr<Material> line = Material::Create(Color::Rgb(200, 210, 240), false);
  std::shared_ptr<Material> edge = Material::Create(Color::Rgb(90, 96, 130));
};

// A stretch of road from z0 to z1 in its object's space: a solid slab with its top at
// y 0, two lane lines and raised edges.
void Road(Scene& scene, GameObject& owner, const RoadLooks& looks, float z0, float z1) {
  const float length = z1 - z0;
  const float mid = (z0 + z1) * 0.5f;
  auto& slab = owner.AddComponent<BoxCollider>();
  slab.center = Vec3(0.0f, -0.5f, mid);
  slab.size = Vec3(kRoadWidth, 1.0f, length);
  auto part = [&](Vec3 pos, Vec3 scale, const std::shared_ptr<Material>& m, const char* name = "Part") {
    GameObject& o = scene.CreateObject(name, &owner);
    o.transform().setLocalPosition(pos);
    o.transform().setLocalScale(scale);
    o.AddComponent<MeshRenderer>(MeshKind::LongBox, m);
  };
  // The stage dressing finds the slab by its name.
  part(Vec3(0.0f, -0.5f, mid), Vec3(kRoadWidth, 1.0f, length), looks.road, "Road");
  for (float x : {-1.25f, 1.25f})
    part(Vec3(x, 0.01f, mid), Vec3(0.08f, 0.02f, length), looks.line);
  for (float x : {-kRoadWidth * 0.5f, kRoadWidth * 0.5f})
    part(Vec3(x, 0.1f, mid), Vec3(0.3f, 0.2f, length), looks.edge, "RoadEdge");
}

} // namespace

GameController& BuildGround(Scene& scene, PlayerController& player, ObstacleGenerator& spawner) {
  GameObject& obj = scene.CreateObject("GameController");
  obj.setTag("GameController");
  auto& run = obj.AddComponent<GameController>();
  run.NewWayDistance = kSlot;
  run.newWay_Index = kFirstSlot;
  run.player = player.gameObject();
  run.playerScript = player;
  run.obstacleGen = spawner;
  if (PlayerCamera* camera = player.playerCameraScript.get()) run.postProcessing = camera->postProcessing;

  const RoadLooks looks;
  GameObject& start = scene.CreateObject("StartingWorld");
  Road(scene, start, looks, -60.0f, (kFirstSlot - 1) * kSlot);
  run.StartingWorldGroup = start;

  GameObject& ground = scene.CreateObject("Ground");
  for (int i = 0; i < kGroundPieces; ++i) {
    GameObject& piece = scene.CreateObject("GroundPiece" + std::to_string(i), &ground);
    Road(scene, piece, looks, -kSlot, 0.0f);
    run.groundDestroyerScript.push_back(piece.AddComponent<GroundDestroyer>());
    run.World1.push_back(piece);
    piece.SetActive(false);
  }

  // The burst a pot hit may show; scene events switch it off again.
  GameObject& burst = scene.CreateObject("PotHitEffect", &player.gameObject());
  burst.transform().setLocalPosition(Vec3(0.0f, 1.0f, 0.0f));
  burst.AddComponent<MeshRenderer>(MeshKind::Diamond, Material::Create(Color::Rgb(150, 240, 255), false));
  burst.SetActive(false);
  run.potHitEffect.push_back(burst);

  player.gameControllerScript = run;
  return run;
}

} // namespace scenes
