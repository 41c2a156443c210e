// The stage looks of "gameplay" and the dressing built from them.
//
// Index
//   1. Table        each stage's look, from its row of the stage table
//   2. Textures     procedural road patterns, sky gradients, clouds and rain
//   3. Materials    cube, road, pieces and pots for the selected stage
//   4. Backdrop     carried by the camera rig: sky, orb, stars, decorations, their clips
//   5. Effects      pot-hit bursts on the player, the world's bend, the bloom switch
//   6. Dressing     the whole of it, wired into the scene
//
// Readability: every piece colour keeps well clear of its stage's road and horizon
// (tests/play/StageDressingTest.cpp measures it), and nothing here carries a collider,
// so the course plays exactly as it does undressed.
#include "scenes/gameplay/StageLooks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/SelectedStage.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Rotator.h"
#include "platform/core/Scene.h"
#include "platform/render/Render.h"
#include "play/AccelerometerTilt.h"
#include "play/BlobShadow.h"
#include "play/CurvedWorldController.h"
#include "play/GameController.h"
#include "play/ObjectGroupCreator.h"
#include "play/ObstacleGenerator.h"
#include "play/ObstacleOrderByIndex.h"
#include "play/PlayerCamera.h"
#include "play/PlayerController.h"
#include "play/PostEffectOptionOnStart.h"
#include "play/PotHitEffect.h"
#include "play/RandomObjectEnabler.h"
#include "play/RoadMaterialByStage.h"
#include "play/SplitMarkerLook.h"
#include "play/StageBackgroundEffect.h"
#include "play/StageCubeMaterials.h"
#include "play/TwinkleStars.h"
#include "play/UvScroller.h"
#include "play/WorldBendController.h"
#include "screens/OptionMenu.h"

using namespace tl;

namespace scenes {
namespace {

using MaterialPtr = std::shared_ptr<Material>;
using C = Color;

// ---- 1. Table (data/StageTable.cpp holds each stage's look) ------------------------------

const StageLook& LookOf(int stage) { return StageTable::Row(stage).look; }

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color Scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, 1.0f}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// ---- 2. Textures -------------------------------------------------------------------------

std::shared_ptr<Texture> RoadTexture(const StageLook& look, RoadPattern pattern) {
  constexpr int kSize = 64;
  auto t = Texture::Create(kSize, kSize, look.road);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      bool tile = false;
      switch (pattern) {
      case RoadPattern::Checker: tile = ((x / 16) + (y / 16)) % 2 == 0; break;
      case RoadPattern::Grid: tile = x % 32 < 2 || y % 32 < 2; break;
      case RoadPattern::Stripes: tile = ((x + y) / 8) % 4 == 0; break;
      case RoadPattern::Dots: {
        const int dx = x % 32 - 16, dy = y % 32 - 16;
        tile = dx * dx + dy * dy < 36;
        break;
      }
      }
      if (tile) t->SetPixel(x, y, look.roadTile);
    }
  return t;
}

// The backdrop's colours by height in the backdrop: the top colour high up, the horizon
// around the road's far end, the abyss far below, where the bent road falls away.
// Eased at both ends of each stretch, so no stop of the gradient shows as a line.
Color SkyAt(const StageLook& look, float y) {
  auto ease = [](float t) { return t * t * (3.0f - 2.0f * t); };
  if (y > 40.0f) return look.skyTop;
  if (y > -30.0f) return Mix(look.horizon, look.skyTop, ease((y + 30.0f) / 70.0f));
  if (y > -220.0f) return Mix(look.abyss, look.horizon, ease((y + 220.0f) / 190.0f));
  return look.abyss;
}

std::shared_ptr<Texture> SkyTexture(const StageLook& look, float bottom, float top) {
  constexpr int kRows = 256;
  auto t = Texture::Create(4, kRows, look.skyTop);
  for (int row = 0; row < kRows; ++row) {
    const float y = top + (bottom - top) * (static_cast<float>(row) + 0.5f) / kRows;
    for (int x = 0; x < 4; ++x)
      t->SetPixel(x, row, SkyAt(look, y));
  }
  t->repeat = false;
  return t;
}

// Soft see-through bands the scroller moves across the sky: clouds or sun rays, three
// periods down the texture and thinning out to nothing at its top and bottom, so the
// band has no edge; it scrolls sideways only. Rain falls, so it tiles both ways on a sheet
// too big for any window to see its edges.
std::shared_ptr<Texture> VeilTexture(SkyKind sky, Color tint) {
  constexpr int kWidth = 64;
  const int kHeight = sky == SkyKind::Rain ? 64 : 192;
  auto t = Texture::Create(kWidth, kHeight, WithAlpha(tint, 0.0f));
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      float a = 0.0f;
      const float fx = static_cast<float>(x) / kWidth * 6.2832f,
                  fy = static_cast<float>(y % 64) / 64 * 6.2832f;
      switch (sky) {
      case SkyKind::Clouds:
        a = std::max(0.0f,
                     std::sin(fx) * 0.5f + std::sin(fx * 2.0f + fy) * 0.3f + std::sin(fy) * 0.4f - 0.3f);
        a = std::min(a, 0.6f);
        break;
      case SkyKind::Rain: a = (x * 7 + y / 16 * 13) % 11 == 0 ? 0.55f : 0.0f; break;
      case SkyKind::Rays: a = (x / 4) % 4 == 0 ? 0.3f : 0.0f; break;
      case SkyKind::Stars: a = 0.0f; break;
      }
      if (sky != SkyKind::Rain) {
        const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(kHeight);
        const float edge = std::min(v, 1.0f - v) / 0.3f; // the outer 30 % fade out
        a *= std::clamp(edge, 0.0f, 1.0f) * std::clamp(edge, 0.0f, 1.0f);
      }
      t->SetPixel(x, y, WithAlpha(tint, a));
    }
  return t;
}

// The sign a split leaves on the lane it was made from, where the cubes join again: two
// chevrons pointing in from the lane's sides inside a soft rounded frame.
std::shared_ptr<Texture> JoinMarkTexture() {
  constexpr int kSize = 64;
  auto t = Texture::Create(kSize, kSize, C{1, 1, 1, 0});
  auto line = [](float d, float width) { return std::clamp((width - d) / 0.03f, 0.0f, 1.0f); };
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float u = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
      const float v = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
      // A rounded square's outline.
      const float qx = std::max(std::abs(u) - 0.62f, 0.0f), qy = std::max(std::abs(v) - 0.62f, 0.0f);
      const float frame = std::abs(std::sqrt(qx * qx + qy * qy) - 0.26f);
      // A chevron on each side, its point towards the middle.
      const float cu = std::abs(u) - 0.2f;
      const float chevron = std::abs(cu - (0.04f + std::abs(v) * 0.9f)) * 0.75f;
      const bool inArm = std::abs(v) < 0.42f && cu > -0.05f;
      const float a = std::max(line(frame, 0.05f) * 0.7f, inArm ? line(chevron, 0.07f) : 0.0f);
      t->SetPixel(x, y, C{1, 1, 1, a});
    }
  t->repeat = false;
  return t;
}

// A planet's ring seen from its side: a soft band of two tones with a gap.
std::shared_ptr<Texture> RingTexture(Color c) {
  constexpr int kSize = 128;
  auto t = Texture::Create(kSize, kSize, WithAlpha(c, 0.0f));
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2.0f - 1.0f;
      const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2.0f - 1.0f;
      const float r = std::sqrt(dx * dx + dy * dy);
      auto band = [r](float from, float to) {
        const float soft = 0.03f;
        return std::clamp((r - from) / soft, 0.0f, 1.0f) * std::clamp((to - r) / soft, 0.0f, 1.0f);
      };
      const float a = 0.85f * band(0.58f, 0.76f) + 0.55f * band(0.80f, 0.97f);
      const Color tone = r < 0.78f ? c : Mix(c, C{1, 1, 1, 1}, 0.3f);
      t->SetPixel(x, y, WithAlpha(tone, a));
    }
  t->repeat = false;
  return t;
}

// ---- 3. Materials ------------------------------------------------------------------------

MaterialPtr Glow(Color c, float glow, bool lit = true) {
  MaterialPtr m = Material::Create(c, lit);
  m->emissionColor = Scaled(c, glow);
  return m;
}

// Far scenery: unlit, never fogged or bent, so it stays where the designer put it.
MaterialPtr Scenery(Color c, float glow = 0.0f) {
  MaterialPtr m = Material::Create(c, false);
  m->emissionColor = Scaled(c, glow);
  m->fogged = false;
  m->curved = false;
  return m;
}

MaterialPtr RoadMaterial(const StageLook& look, RoadPattern pattern, float tilesAlong) {
  MaterialPtr m = Material::Create(C{1, 1, 1, 1});
  m->name = std::string("Road ") + look.theme;
  m->mainTexture = RoadTexture(look, pattern);
  m->mainTextureScale = Vec2(2.0f, tilesAlong);
  return m;
}

void Recolour(const std::vector<Handle<GameObject>>& pieces, const MaterialPtr& m) {
  for (const auto& piece : pieces)
    if (piece)
      for (MeshRenderer* r : piece->GetComponentsInChildren<MeshRenderer>(true))
        r->sharedMaterial(m);
}

// ---- 4. Backdrop -------------------------------------------------------------------------

constexpr int kTwinkleStars = 18;
constexpr int kStillStars = 24;
constexpr int kDecorations = 8;
constexpr int kDecorationsShown = 5;

MeshRenderer& Shape(Scene& scene, GameObject& parent, const char* name, MeshKind kind, Vec3 at, Vec3 scale,
                    MaterialPtr m) {
  GameObject& o = scene.CreateObject(name, &parent);
  o.transform().setLocalPosition(at);
  o.transform().setLocalScale(scale);
  return o.AddComponent<MeshRenderer>(kind, std::move(m));
}

// "Move0N" brings the stage's orb up over the horizon and the decorations in; "Refeat0N"
// then loops: the orb breathes, its halo pulses, the decorations sway.
// The halo is a soft disc just behind the orb (and in front of the sky wall), so it glows
// around the orb and never over it.
const Vec3 kHaloBehind(0.0f, 0.0f, 20.0f);

void AddStageClips(AnimatorController& c, int idle, int stage) {
  const StageLook& look = LookOf(stage);
  char move[8], repeat[10];
  std::snprintf(move, sizeof move, "Move%02d", stage);
  std::snprintf(repeat, sizeof repeat, "Refeat%02d", stage);
  const Vec3 orb = look.orbAt;
  const float s = look.orbSize;

  auto in = std::make_shared<AnimationClip>(move, 3.0f);
  in->Position("Orb", {{0.0f, orb - Vec3(0, 70, 0)}, {3.0f, orb}}, CurveShape::Smooth);
  // A planet's ring rises and breathes with it.
  if (look.ring) in->Position("Ring", {{0.0f, orb - Vec3(0, 70, 0)}, {3.0f, orb}}, CurveShape::Smooth);
  in->Position("Halo", {{0.0f, orb - Vec3(0, 70, 0) + kHaloBehind}, {3.0f, orb + kHaloBehind}},
               CurveShape::Smooth);
  in->Scale("Halo", {{0.0f, Vec3(0.4f * s)}, {3.0f, Vec3(2.8f * s)}}, CurveShape::Smooth);
  in->Position("CurvedWorld/Deco", {{0.0f, {0, -50, 0}}, {3.0f, {0, 0, 0}}}, CurveShape::Smooth);

  const float period = 4.0f + static_cast<float>(stage % 3);
  auto loop = std::make_shared<AnimationClip>(repeat, period, true);
  loop->Position("Orb", {{0.0f, orb}, {period * 0.5f, orb + Vec3(0, 3, 0)}, {period, orb}},
                 CurveShape::Smooth);
  loop->Position("Halo",
                 {{0.0f, orb + kHaloBehind},
                  {period * 0.5f, orb + Vec3(0, 3, 0) + kHaloBehind},
                  {period, orb + kHaloBehind}},
                 CurveShape::Smooth);
  loop->Scale("Halo", {{0.0f, Vec3(2.8f * s)}, {period * 0.5f, Vec3(3.2f * s)}, {period, Vec3(2.8f * s)}},
              CurveShape::Smooth);
  const Color bright = WithAlpha(Mix(look.halo, C{1, 1, 1, 1}, 0.35f), std::min(1.0f, look.halo.a * 1.6f));
  loop->Colour("Halo", {{0.0f, look.halo}, {period * 0.5f, bright}, {period, look.halo}}, CurveShape::Smooth);
  loop->Position("CurvedWorld/Deco", {{0.0f, {0, 0, 0}}, {period * 0.5f, {6, 4, 0}}, {period, {0, 0, 0}}},
                 CurveShape::Smooth);
  if (look.ring) {
    loop->Rotation("Ring", {{0.0f, {-14, 0, 18}}, {period, {-14, 360, 18}}});
    loop->Position("Ring", {{0.0f, orb}, {period * 0.5f, orb + Vec3(0, 3, 0)}, {period, orb}},
                   CurveShape::Smooth);
  }
  if (look.orbTurns) loop->Rotation("Orb", {{0.0f, {0, 0, 0}}, {period, {0, 360, 30}}});

  const int sIn = c.AddState(move, in);
  const int sLoop = c.AddState(repeat, loop);
  c.AddTransition(idle, sIn).If(move);
  c.AddTransition(sIn, sLoop).If(repeat).ExitTime(1.0f);
}

AnimatorControllerPtr BackdropController() {
  auto c = std::make_shared<AnimatorController>();
  for (int stage = 0; stage < kStageCount; ++stage) {
    char move[8], repeat[10];
    std::snprintf(move, sizeof move, "Move%02d", stage);
    std::snprintf(repeat, sizeof repeat, "Refeat%02d", stage);
    c->AddTrigger(move);
    c->AddTrigger(repeat);
  }
  const int idle = c->AddState("Idle", nullptr);
  for (int stage = 0; stage < kStageCount; ++stage)
    AddStageClips(*c, idle, stage);
  return c;
}

struct Backdrop {
  GameObject* root = nullptr;
  Rotator* turnRight = nullptr;
  Rotator* turnLeft = nullptr;
  CurvedWorldController* curved = nullptr;
};

// A small fixed-seed scatter for placing scenery.
struct Scatter {
  std::uint32_t state;
  float range(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / 16777216.0f;
  }
};

// Stars and decorations sit in "CurvedWorld", the object the curvature controller turns
// (by 16 degrees on "04 DANCING STAR" and "05 INDUSTRY"), so they are strewn wide enough
// to fill any view.
void BuildStarsAndDecorations(Scene& scene, GameObject& world, int stage) {
  const StageLook& look = LookOf(stage);
  // Its own seed, so the sky is the same every run and the game's random source is untouched.
  Scatter rnd{0x9E3779B9u * static_cast<std::uint32_t>(stage + 1)};
  GameObject& stars = scene.CreateObject("Stars", &world);
  auto& twinkle = stars.AddComponent<TwinkleStars>();
  const MaterialPtr lit = Scenery(look.star, 0.6f);
  const MaterialPtr dim = Scenery(Mix(look.star, look.skyTop, 0.45f));
  const bool night = look.sky == SkyKind::Stars || look.sky == SkyKind::Rain;
  const int still = night ? kStillStars : kStillStars / 3;
  for (int n = 0; n < kTwinkleStars + still; ++n) {
    const float az = rnd.range(-34.0f, 34.0f) * 0.01745f;
    const float el = rnd.range(-9.0f, 6.0f) * 0.01745f;
    const float d = rnd.range(300.0f, 360.0f);
    const Vec3 at(std::sin(az) * d, std::sin(el) * d, std::cos(az) * d);
    const bool twinkles = n < kTwinkleStars;
    const float size = twinkles ? rnd.range(2.2f, 3.6f) : rnd.range(1.0f, 1.8f);
    MeshRenderer& star = Shape(scene, stars, twinkles ? "TwinkleStar" : "Star", MeshKind::Diamond, at,
                               Vec3(size, size * 1.6f, size), twinkles ? lit : dim);
    if (twinkles) {
      star.gameObject().SetActive(false);
      twinkle.twinkleStars.emplace_back(star.gameObject());
    }
  }

  GameObject& deco = scene.CreateObject("Deco", &world);
  auto& pick = deco.AddComponent<RandomObjectEnabler>();
  pick.NumOfEnableObjs = kDecorationsShown;
  const MaterialPtr decoLook = Scenery(look.deco, 0.15f);
  const MaterialPtr decoShade = Scenery(Mix(look.deco, look.horizon, 0.4f), 0.1f);
  const bool chimneys = look.decoMesh == MeshKind::Cylinder;
  for (int n = 0; n < kDecorations; ++n) {
    const float side = n % 2 == 0 ? -1.0f : 1.0f;
    Vec3 at(side * rnd.range(40.0f, 120.0f), rnd.range(-40.0f, 4.0f), rnd.range(230.0f, 320.0f));
    const float size = rnd.range(8.0f, 18.0f);
    Vec3 scale(size);
    if (chimneys) {
      // Upright stacks rising out of the smog below the skyline, their tops over it, near
      // enough the middle that a portrait window shows them; never ending in mid-air.
      const float top = rnd.range(10.0f, 30.0f), bottom = -420.0f;
      scale = Vec3(size * 0.6f, top - bottom, size * 0.6f);
      at = Vec3(side * rnd.range(22.0f, 70.0f), (top + bottom) * 0.5f, rnd.range(280.0f, 330.0f));
    }
    if (look.flatDeco) scale = Vec3(size, size * 0.3f, size * 0.6f); // petals
    // Never over the orb: one that would hide a part of it steps aside, away from its middle.
    const float orbX = look.orbAt.x / look.orbAt.z, orbY = look.orbAt.y / look.orbAt.z;
    const float clear = look.orbSize / look.orbAt.z + size / at.z;
    if (std::abs(at.x / at.z - orbX) < clear && std::abs(at.y / at.z - orbY) < clear * 1.8f)
      at.x = (orbX + (at.x / at.z >= orbX ? clear : -clear)) * at.z;
    MeshRenderer& r =
        Shape(scene, deco, "Decoration", look.decoMesh, at, scale, n % 3 == 0 ? decoShade : decoLook);
    const Vec3 tilt(rnd.range(-25.0f, 25.0f), rnd.range(0.0f, 90.0f), rnd.range(-25.0f, 25.0f));
    r.transform().setLocalEulerAngles(chimneys ? Vec3(0.0f, tilt.y, 0.0f) : tilt);
    pick.objects.emplace_back(r.gameObject());
  }
}

Backdrop BuildBackdrop(Scene& scene, GameObject& rig, int stage) {
  const StageLook& look = LookOf(stage);
  Backdrop b;

  // The tilt follows the phone's lean; the turn rotators swing everything beneath it.
  GameObject& tilt = scene.CreateObject("BackdropTilt", &rig);
  tilt.AddComponent<AccelerometerTilt>();
  GameObject& root = scene.CreateObject("Backdrop", &tilt);
  b.root = &root;
  b.turnRight = &root.AddComponent<Rotator>();
  b.turnRight->degreesPerSecond = Vec3(0.0f, 2.5f, 0.0f);
  b.turnRight->setEnabled(false);
  b.turnLeft = &root.AddComponent<Rotator>();
  b.turnLeft->degreesPerSecond = Vec3(0.0f, -2.5f, 0.0f);
  b.turnLeft->setEnabled(false);

  // A wall of sky far beyond the road's end, wide enough for a landscape window, the swing
  // and the 16-degree turn together; everything else stands in front of it.
  constexpr float kSkyBottom = -900.0f, kSkyTop = 320.0f, kSkyWidth = 2600.0f;
  auto sky = Scenery(C{1, 1, 1, 1});
  sky->mainTexture = SkyTexture(look, kSkyBottom, kSkyTop);
  Shape(scene, root, "Sky", MeshKind::Quad, Vec3(0.0f, (kSkyBottom + kSkyTop) * 0.5f, 420.0f),
        Vec3(kSkyWidth, kSkyTop - kSkyBottom, 1.0f), sky);

  if (look.sky != SkyKind::Stars) {
    auto veil = Scenery(C{1, 1, 1, 1});
    const Color tint =
        look.sky == SkyKind::Rain ? C::Rgb(170, 210, 235) : Mix(look.skyTop, C{1, 1, 1, 1}, 0.7f);
    veil->mainTexture = VeilTexture(look.sky, tint);
    veil->color = C{1, 1, 1, 0.9f}; // see-through: drawn after the solid scenery
    // Bands keep the size they had on a 520-unit sheet; rain covers the whole view.
    const bool rain = look.sky == SkyKind::Rain;
    const Vec2 sheet = rain ? Vec2(2200.0f, 1400.0f) : Vec2(2200.0f, 420.0f);
    veil->mainTextureScale =
        rain ? Vec2(6.0f * sheet.x / 520.0f, 6.0f * sheet.y / 420.0f) : Vec2(3.0f * sheet.x / 520.0f, 1.0f);
    MeshRenderer& v = Shape(scene, root, "Veil", MeshKind::Quad, Vec3(0.0f, rain ? -300.0f : -60.0f, 400.0f),
                            Vec3(sheet.x, sheet.y, 1.0f), veil);
    auto& scroll = v.gameObject().AddComponent<UvScroller>();
    scroll.uvAnimationRate = look.sky == SkyKind::Rain ? Vec2(0.05f, 1.6f) : Vec2(0.012f, 0.0f);
  }

  // A dark eye gives no light.
  Shape(scene, root, "Orb", look.orbMesh, look.orbAt - Vec3(0, 70, 0), Vec3(look.orbSize),
        Scenery(look.orb, look.orbGlows ? 0.5f : 0.0f));
  const MaterialPtr halo = Scenery(look.halo);
  halo->mainTexture = Texture::SoftDisc(64, C{1, 1, 1, 1}, 1.6f);
  Shape(scene, root, "Halo", MeshKind::Quad, look.orbAt + Vec3(0, -70, 0) + kHaloBehind,
        Vec3(look.orbSize * 0.4f), halo);
  GameObject& ringHolder = scene.CreateObject("Ring", &root);
  ringHolder.transform().setLocalPosition(look.orbAt - Vec3(0, 70, 0)); // with the orb, below the horizon
  ringHolder.transform().setLocalEulerAngles(Vec3(-14, 0, 18));
  const MaterialPtr band = Scenery(C{1, 1, 1, 0.95f}); // see-through, so the planet hides its far half
  band->mainTexture = RingTexture(Mix(WithAlpha(look.halo, 1.0f), look.orb, 0.3f));
  Shape(scene, ringHolder, "RingBand", MeshKind::Plane, Vec3(0.0f),
        Vec3(look.orbSize * 2.6f, 1.0f, look.orbSize * 2.6f), band);
  ringHolder.SetActive(look.ring);

  GameObject& world = scene.CreateObject("CurvedWorld", &root);
  BuildStarsAndDecorations(scene, world, stage);
  b.curved = &world.AddComponent<CurvedWorldController>();

  auto& anim = root.AddComponent<Animator>();
  anim.controller = BackdropController();
  auto& effect = root.AddComponent<StageBackgroundEffect>();
  for (const StageRow& row : StageTable::Rows())
    effect.fogColor.push_back(row.look.horizon);
  effect.backEffectAnim = anim;
  return b;
}

// ---- 5. Effects --------------------------------------------------------------------------

// A pickup: a flash of the pot's colour that swells and fades, and a ring of sparks thrown
// outwards, spinning, all over the half second the pot-hit effect shows it.
constexpr int kSparks = 6;

AnimatorControllerPtr BurstController() {
  auto clip = std::make_shared<AnimationClip>("Burst", 0.5f);
  clip->Scale("Flash", {{0.0f, Vec3(0.8f)}, {0.12f, Vec3(3.6f)}, {0.5f, Vec3(4.6f)}}, CurveShape::Smooth);
  clip->Alpha("Flash", {{0.0f, 0.95f}, {0.12f, 0.75f}, {0.5f, 0.0f}});
  for (int n = 0; n < kSparks; ++n) {
    const float a = 6.2832f * static_cast<float>(n) / kSparks;
    const Vec3 out(std::cos(a) * 2.6f, std::sin(a) * 2.0f + 0.6f, -0.4f);
    const std::string path = "Spark" + std::to_string(n);
    clip->Position(path, {{0.0f, Vec3(0.0f)}, {0.5f, out}}, CurveShape::Smooth);
    clip->Rotation(path, {{0.0f, {0, 0, 0}}, {0.5f, {0, 240, 90}}});
    clip->Scale(path, {{0.0f, Vec3(0.55f)}, {0.5f, Vec3(0.15f)}});
    clip->Alpha(path, {{0.0f, 1.0f}, {0.35f, 0.9f}, {0.5f, 0.0f}});
  }
  auto c = std::make_shared<AnimatorController>();
  c->AddState("Burst", clip);
  return c;
}

void BuildPotBursts(Scene& scene, PlayerController& player, const StageLook& look) {
  // The player's builder put the component ahead of the player's own; this is its look.
  PotHitEffect* found = player.gameObject().GetComponent<PotHitEffect>();
  PotHitEffect& hit = found ? *found : player.gameObject().AddComponent<PotHitEffect>();
  const AnimatorControllerPtr burst = BurstController();
  auto flash = Material::Create(WithAlpha(Mix(look.pot, C{1, 1, 1, 1}, 0.35f), 0.95f), false);
  flash->mainTexture = Texture::SoftDisc(64, C{1, 1, 1, 1}, 1.2f);
  flash->emissionColor = Scaled(look.pot, 0.5f);
  flash->fogged = false;
  auto spark = Material::Create(C{1, 1, 1, 0.95f}, false);
  spark->emissionColor = Scaled(Mix(look.pot, C{1, 1, 1, 1}, 0.6f), 0.6f);
  spark->fogged = false;
  for (int n = 0; n < 2; ++n) {
    GameObject& o = scene.CreateObject("PotBurst" + std::to_string(n), &player.gameObject());
    o.transform().setLocalPosition(Vec3(0.0f, 1.2f, n == 0 ? 0.6f : 1.0f));
    Shape(scene, o, "Flash", MeshKind::Quad, Vec3(0.0f), Vec3(0.8f), flash);
    for (int k = 0; k < kSparks; ++k)
      Shape(scene, o, ("Spark" + std::to_string(k)).c_str(), MeshKind::Diamond, Vec3(0.0f), Vec3(0.55f),
            spark);
    o.AddComponent<Animator>().controller = burst;
    o.SetActive(false);
    hit.potHitEffect1[static_cast<std::size_t>(n)] = Handle<GameObject>(o);
  }
}

// A soft dark spot on the road under the cube and under its split twin.
void BuildCubeShadows(Scene& scene, PlayerController& player) {
  auto look = Material::Create(C{0.02f, 0.0f, 0.06f, 1.0f}, false);
  look->name = "CubeShadow";
  look->mainTexture = Texture::SoftDisc(64, C{1, 1, 1, 1}, 1.4f);
  auto shadow = [&](const char* name, GameObject& cube) {
    GameObject& o = scene.CreateObject(name);
    auto& r = o.AddComponent<MeshRenderer>(MeshKind::Plane, look);
    r.sortingOrder = -1; // before every other see-through thing: it lies on the road
    o.AddComponent<BlobShadow>().target = cube;
  };
  shadow("CubeShadow", player.gameObject());
  if (GameObject* twin = player.cubeThird.get()) shadow("CubeThirdShadow", *twin);
}

} // namespace

// ---- 6. Dressing -------------------------------------------------------------------------

const StageLook& StageLookOf(int stage) { return LookOf(stage); }

std::array<std::shared_ptr<Material>, kStageCount> StageCubeLooks() {
  std::array<std::shared_ptr<Material>, kStageCount> out;
  for (std::size_t i = 0; i < out.size(); ++i)
    out[i] = Glow(StageTable::Rows()[i].look.cube, 0.3f);
  return out;
}

void BuildStageDressing(Scene& scene, PlayerController& player, PlayerCamera& camera,
                        ObstacleGenerator& spawner, GameController& run) {
  // An index that names no stage is dressed as the first stage, whose course it runs.
  const int stage = SelectedStage::Find() ? SelectedStage::PlayerIndex : 0;
  const StageLook& look = LookOf(stage);

  // Light and fog: the road runs into the horizon colour the backdrop starts from, and is
  // wholly that colour before the road's far end (never nearer than about 80 units to
  // the camera), so neither the road nor a course piece ever pops into view.
  RenderSettings::fog(true);
  RenderSettings::fogMode(FogMode::Linear);
  RenderSettings::fogStartDistance(30.0f);
  RenderSettings::fogEndDistance(78.0f);
  RenderSettings::fogColor(look.horizon);
  RenderSettings::ambientLight(look.ambient);
  RenderSettings::sunColor(look.sun);
  if (Camera* cam = camera.thisCamera.get()) cam->backgroundColor = look.abyss;
  if (Bloom* glow = camera.postProcessing.get()) {
    glow->threshold = look.glowThreshold;
    glow->intensity = look.glowIntensity;
  }

  // Pieces: the stage's obstacles, third pieces and pots.
  if (ObstacleOrderByIndex* tables = spawner.obstacleOrderByIndexScript.get())
    if (auto* materials = tables->gameObject().GetComponent<StageCubeMaterials>()) {
      materials->obstacleCubeMeterial.clear();
      for (const StageRow& row : StageTable::Rows())
        materials->obstacleCubeMeterial.push_back(Glow(row.look.obstacle, 0.12f));
      materials->potCubeMeterial = {Glow(look.pot, 0.6f)};
    }
  const MaterialPtr third = Glow(look.third, 0.05f);
  for (const auto& placer : spawner.ObjectgroupCreatorScript)
    if (placer) Recolour(placer->Ob03s, third);

  // Road: the pooled pieces share one material per stage; the long starting stretch gets
  // the same pattern at its own scale.
  GameObject& roads = scene.CreateObject("RoadLooks");
  auto& byStage = roads.AddComponent<RoadMaterialByStage>();
  for (const StageRow& row : StageTable::Rows())
    byStage.RoadMeterial.push_back(RoadMaterial(row.look, row.look.pattern, 6.0f));
  for (const auto& piece : run.World1) {
    if (!piece) continue;
    Transform* slab = piece->transform().Find("Road");
    if (!slab) continue;
    auto* body = slab->gameObject().GetComponent<MeshRenderer>();
    // The top is its own plane so that the road reads as tiles laid on a slab.
    GameObject& top = scene.CreateObject("RoadSurface", &piece.get()->transform().gameObject());
    top.transform().setLocalPosition(slab->localPosition() + Vec3(0.0f, 0.5f + 0.004f, 0.0f));
    top.transform().setLocalScale(Vec3(slab->localScale().x, 1.0f, slab->localScale().z));
    auto& surface = top.AddComponent<MeshRenderer>(MeshKind::LongPlane);
    byStage.plane00.emplace_back(body);
    byStage.plane01.emplace_back(surface);
  }
  // The raised edges take the road pattern's colour, lit a little, so the road's rim reads
  // as part of the stage.
  const MaterialPtr edge = Glow(Mix(look.roadTile, C{1, 1, 1, 1}, 0.25f), 0.2f);
  auto tintEdges = [&edge](GameObject& stretch) {
    for (int i = 0; i < stretch.transform().childCount(); ++i) {
      GameObject& part = stretch.transform().GetChild(i).gameObject();
      if (part.name() == "RoadEdge")
        if (auto* r = part.GetComponent<MeshRenderer>()) r->sharedMaterial(edge);
    }
  };
  for (const auto& piece : run.World1)
    if (piece) tintEdges(*piece.get());
  if (GameObject* start = run.StartingWorldGroup.get()) tintEdges(*start);
  if (GameObject* start = run.StartingWorldGroup.get())
    if (Transform* slab = start->transform().Find("Road"))
      if (auto* body = slab->gameObject().GetComponent<MeshRenderer>())
        body->sharedMaterial(RoadMaterial(look, look.pattern, 6.0f * slab->localScale().z / 30.0f));

  // The backdrop rides on the camera rig; the turn swings it and the camera together.
  Backdrop backdrop = BuildBackdrop(scene, camera.gameObject(), stage);
  CurvedWorldController& curved = *backdrop.curved;
  curved.rotateRightScript = *backdrop.turnRight;
  curved.rotateLeftScript = *backdrop.turnLeft;
  if (Camera* cam = camera.thisCamera.get()) {
    auto& right = cam->gameObject().AddComponent<Rotator>();
    right.degreesPerSecond = Vec3(0.0f, 0.0f, -1.2f);
    right.setEnabled(false);
    auto& left = cam->gameObject().AddComponent<Rotator>();
    left.degreesPerSecond = Vec3(0.0f, 0.0f, 1.2f);
    left.setEnabled(false);
    curved.effectCameraRotateRightScript = right;
    curved.effectCameraRotateLeftScript = left;
  }

  scene.CreateObject("WorldBend").AddComponent<WorldBendController>();

  BuildPotBursts(scene, player, look);
  BuildCubeShadows(scene, player);

  // The split's lane marks: in the cube's colour, breathing, only while the cube runs.
  auto mark = Material::Create(WithAlpha(Mix(look.cube, C{1, 1, 1, 1}, 0.35f), 0.85f), false);
  mark->name = "JoinMark";
  mark->mainTexture = JoinMarkTexture();
  mark->emissionColor = Scaled(look.cube, 0.35f);
  for (const auto& marker : player.landRemember) {
    if (!marker) continue;
    if (auto* r = marker->GetComponent<MeshRenderer>()) r->sharedMaterial(mark);
    marker->transform().setLocalScale(Vec3(2.3f, 1.0f, 2.3f));
    marker->AddComponent<SplitMarkerLook>().player = player;
  }

  // The options panel is the menu's; here it only applies the graphics switch, so it
  // stays switched off and never runs its own enable step.
  GameObject& options = scene.CreateObject("OptionMenu");
  options.SetActive(false);
  auto& menu = options.AddComponent<OptionMenu>();
  menu.postProcess = camera.postProcessing;
  scene.CreateObject("PostEffectOption").AddComponent<PostEffectOptionOnStart>().optionMenu = menu;
}

} // namespace scenes
