#include "scenes/gameplay/Countdown.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/core/Scene.h"
#include "platform/render/Render.h"
#include "scenes/UiKit.h"
#include "screens/StartCountdown.h"

using namespace tl;

namespace scenes {
namespace {

constexpr int kSize = 256;

// std::hypot guards against overflow these few hundred pixels never reach, at many times
// the cost of the square root.
float Length(float x, float y) { return std::sqrt(x * x + y * y); }

// A glyph's pixels while it is drawn: blending in floats and writing the texture once
// costs a fraction of reading and writing texture bytes for every stroke.
using Canvas = std::vector<Color>;
std::size_t At(int x, int y) {
  return static_cast<std::size_t>(y) * static_cast<std::size_t>(kSize) + static_cast<std::size_t>(x);
}

// Capsule strokes from a to b (texture pixels, y down), anti-aliased by distance. Only the
// pixels the capsule can cover are visited: the play scene makes these as it loads.
void Stroke(Canvas& canvas, Vec2 a, Vec2 b, float radius, Color c) {
  const Vec2 ab{b.x - a.x, b.y - a.y};
  const float len2 = std::max(1e-4f, ab.x * ab.x + ab.y * ab.y);
  const auto from = [radius](float lo) {
    return std::clamp(static_cast<int>(std::floor(lo - radius - 1)), 0, kSize);
  };
  const auto to = [radius](float hi) {
    return std::clamp(static_cast<int>(std::ceil(hi + radius + 1)), 0, kSize);
  };
  const int x0 = from(std::min(a.x, b.x)), x1 = to(std::max(a.x, b.x));
  const int y0 = from(std::min(a.y, b.y)), y1 = to(std::max(a.y, b.y));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      const float h = std::clamp(((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / len2, 0.0f, 1.0f);
      const float d = Length(p.x - (a.x + ab.x * h), p.y - (a.y + ab.y * h));
      const float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      if (cover <= 0) continue;
      Color& old = canvas[At(x, y)];
      old = {old.r + (c.r - old.r) * cover, old.g + (c.g - old.g) * cover, old.b + (c.b - old.b) * cover,
             1.0f};
    }
}

using Segments = std::vector<std::pair<Vec2, Vec2>>;

std::shared_ptr<Texture> Glyph(const Segments& strokes, Color color) {
  Canvas canvas(At(0, kSize), palette::kCard);
  // A dark rim under the stroke keeps the digit readable over a bright sky.
  for (const auto& [a, b] : strokes)
    Stroke(canvas, a, b, 30.0f, Color{0.08f, 0.07f, 0.16f, 1.0f});
  for (const auto& [a, b] : strokes)
    Stroke(canvas, a, b, 20.0f, color);
  auto t = Texture::Create(kSize, kSize, palette::kCard);
  t->repeat = false;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      t->SetPixel(x, y, canvas[At(x, y)]);
  return t;
}

std::array<std::shared_ptr<Texture>, 4> MakeCountdownTextures() {
  const float l = 78, r = 178, top = 44, mid = 128, bottom = 212;
  const Segments three{
      {{l, top}, {r, top}}, {{r, top}, {r, bottom}}, {{l + 20, mid}, {r, mid}}, {{l, bottom}, {r, bottom}}};
  const Segments two{{{l, top}, {r, top}},
                     {{r, top}, {r, mid}},
                     {{r, mid}, {l, mid}},
                     {{l, mid}, {l, bottom}},
                     {{l, bottom}, {r, bottom}}};
  const Segments one{{{148, top}, {148, bottom}}, {{148, top}, {104, 84}}, {{104, bottom}, {192, bottom}}};
  // "GO" fits a square texture at two narrow letters.
  const float gl = 30, gr = 118, ol = 142, orr = 228, t2 = 70, b2 = 186, m2 = 128;
  const Segments go{{{gl, t2}, {gr, t2}},   {{gl, t2}, {gl, b2}},      {{gl, b2}, {gr, b2}},
                    {{gr, b2}, {gr, m2}},   {{gr, m2}, {gl + 44, m2}}, {{ol, t2}, {orr, t2}},
                    {{orr, t2}, {orr, b2}}, {{orr, b2}, {ol, b2}},     {{ol, b2}, {ol, t2}}};
  return {Glyph(three, palette::kWhite), Glyph(two, palette::kWhite), Glyph(one, palette::kWhite),
          Glyph(go, palette::kGold)};
}

} // namespace

std::array<std::shared_ptr<Texture>, 4> CountdownTextures() {
  // Drawn once for the whole run of the program: they never change, and every opening of
  // the play scene would draw them again.
  static const std::array<std::shared_ptr<Texture>, 4> textures = MakeCountdownTextures();
  return textures;
}

StartCountdown& BuildStartCountdown(Scene& scene, GameObject& camera, GameObject& hud) {
  // Square to the camera and a little above the middle of its view, so the number stands
  // over the road ahead of the cube, never edge-on; the quad's face looks back at it.
  GameObject& obj = scene.CreateObject("StartCountdown", &camera);
  obj.transform().setLocalPosition(Vec3(0.0f, 1.2f, 14.0f));
  auto look = Material::Create(palette::kWhite, false);
  look->fogged = false;
  look->curved = false;
  obj.AddComponent<MeshRenderer>(MeshKind::Quad, look);
  auto& countdown = obj.AddComponent<StartCountdown>();
  countdown.CountDownTextures = CountdownTextures();
  countdown.hudParent = hud;

  // Each step punches in and settles; the event at the end of a second calls the next step.
  auto punch = std::make_shared<AnimationClip>("CountdownPunch", 1.0f, true);
  punch->Event(0.999f, "tweenPunch");
  auto c = std::make_shared<AnimatorController>();
  c->AddState("CountdownPunch", punch);
  obj.AddComponent<Animator>().controller = c;
  obj.SetActive(false);
  return countdown;
}

} // namespace scenes
