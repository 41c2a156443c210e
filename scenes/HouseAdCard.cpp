/*
 * Paints a 480 by 640 picture of the game in software, in the colours of stage 0, and supplies the
 * texts and colours of the house ad that uses it. HouseAdCardSprite draws back to front on a
 * Canvas, since only the order of calls decides what covers what: sky and abyss, orb, stars, road,
 * then the objects on it. RoadX gives the road and the objects one shared perspective.
 * TrilaneHouseAd only stores a pointer to the painter, so it draws nothing itself.
 */
#include "scenes/HouseAdCard.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/ui/Ui.h"
#include "scenes/gameplay/StageLooks.h"

using namespace tl;

namespace scenes {
namespace {

constexpr int kW = 480;
constexpr int kH = 640;

// Four bytes a pixel, row by row from the top. All start at 255, and blend writes only the first
// three, so the card stays fully opaque whatever is painted on it.
struct Canvas {
  std::vector<std::uint8_t> px = std::vector<std::uint8_t>(static_cast<std::size_t>(kW * kH * 4), 255);

  void blend(int x, int y, Color c, float a) {
    if (x < 0 || y < 0 || x >= kW || y >= kH || a <= 0) return;
    a = std::min(1.0f, a * c.a);
    auto* p = &px[static_cast<std::size_t>(y * kW + x) * 4];
    const float in[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
      const float old = static_cast<float>(p[i]) / 255.0f;
      p[i] = static_cast<std::uint8_t>(std::lround((old + (in[i] - old) * a) * 255.0f));
    }
  }
  // A convex polygon, anti-aliased by 4x4 samples a pixel.
  void polygon(const std::vector<Vec2>& pts, Color c) {
    float minX = kW, minY = kH, maxX = 0, maxY = 0;
    for (const Vec2& p : pts) {
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y);
      maxY = std::max(maxY, p.y);
    }
    for (int y = std::max(0, static_cast<int>(minY)); y <= std::min(kH - 1, static_cast<int>(maxY)); ++y)
      for (int x = std::max(0, static_cast<int>(minX)); x <= std::min(kW - 1, static_cast<int>(maxX)); ++x) {
        int inside = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) {
            const Vec2 s{static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f,
                         static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f};
            bool in = true;
            for (std::size_t i = 0; i < pts.size() && in; ++i) {
              // A sample counts when it lies on the inner side of each edge, which with y pointing
              // down means corners listed clockwise as seen on the card; the other way round, the
              // shape would come out blank.
              const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
              in = (b.x - a.x) * (s.y - a.y) - (b.y - a.y) * (s.x - a.x) >= 0;
            }
            inside += in ? 1 : 0;
          }
        blend(x, y, c, static_cast<float>(inside) / 16.0f);
      }
  }
  void disc(Vec2 centre, float radius, Color c, float softness) {
    for (int y = static_cast<int>(centre.y - radius - softness);
         y <= static_cast<int>(centre.y + radius + softness); ++y)
      for (int x = static_cast<int>(centre.x - radius - softness);
           x <= static_cast<int>(centre.x + radius + softness); ++x) {
        const float d =
            std::hypot(static_cast<float>(x) + 0.5f - centre.x, static_cast<float>(y) + 0.5f - centre.y);
        // Full strength inside the radius, then a straight fade to nothing at radius + softness.
        // The halo, 120 with softness 60, is at half strength 150 from its centre.
        blend(x, y, c, std::clamp((radius + softness - d) / std::max(1.0f, softness), 0.0f, 1.0f));
      }
  }
};

Color Mix(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

// The cap keeps a brightened channel within what blend can store: 0.9 * 1.25 = 1.125 becomes 1.
Color Shade(Color c, float f) {
  return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

// The road in perspective: x of a lane edge (-1.5 .. 1.5 lanes) at a height on the card.
float RoadX(float lane, float y, float horizon) {
  // Depth runs from 0 at the horizon to 1 at the bottom, widening a lane from 16 to 206 pixels.
  // The road's right edge, lane 1.5, goes from x 264 to 549, past the card's 480, where polygon
  // clips it.
  const float depth = (y - horizon) / static_cast<float>(kH - static_cast<int>(horizon));
  return static_cast<float>(kW) * 0.5f + lane * (16.0f + 190.0f * depth);
}

} // namespace

std::shared_ptr<const UiSprite> HouseAdCardSprite() {
  const StageLook& look = StageLookOf(0);
  Canvas c;
  const float horizon = 300.0f;

  // Sky to horizon, then the abyss under the road.
  for (int y = 0; y < kH; ++y) {
    const float fy = static_cast<float>(y);
    const Color row = fy < horizon ? Mix(look.skyTop, look.horizon, fy / horizon)
                                   : Mix(look.horizon, look.abyss, (fy - horizon) / (kH - horizon));
    for (int x = 0; x < kW; ++x)
      c.blend(x, y, row, 1.0f);
  }
  // The orb with its halo, low over the end of the road.
  c.disc({kW * 0.5f, horizon - 40.0f}, 120.0f, look.halo, 60.0f);
  c.disc({kW * 0.5f, horizon - 40.0f}, 70.0f, look.orb, 2.0f);
  // A few stars, placed by a fixed rule so the card never changes.
  for (int i = 0; i < 28; ++i) {
    // The remainders scatter the stars without a random source; star 3 lands at x 70.9, y 98.3.
    // The height stays under 210, clear of the horizon.
    const float x = std::fmod(static_cast<float>(i) * 173.3f + 31.0f, static_cast<float>(kW));
    const float y = std::fmod(static_cast<float>(i) * 97.1f + 17.0f, horizon - 90.0f);
    c.disc({x, y}, i % 5 == 0 ? 2.2f : 1.3f, look.star, 1.0f);
  }

  // The road: its slab, the lane lines and tiles fading into the distance.
  const float bottom = static_cast<float>(kH);
  c.polygon({{RoadX(-1.5f, horizon, horizon), horizon},
             {RoadX(1.5f, horizon, horizon), horizon},
             {RoadX(1.5f, bottom, horizon), bottom},
             {RoadX(-1.5f, bottom, horizon), bottom}},
            look.road);
  for (int band = 0; band < 9; ++band) {
    // The power squeezes the bands together toward the horizon: the first is under 2 pixels high,
    // the last about 32.
    const float t0 = std::pow(static_cast<float>(band) / 9.0f, 1.8f),
                t1 = std::pow((static_cast<float>(band) + 0.5f) / 9.0f, 1.8f);
    const float y0 = horizon + (bottom - horizon) * t0, y1 = horizon + (bottom - horizon) * t1;
    c.polygon({{RoadX(-1.5f, y0, horizon), y0},
               {RoadX(1.5f, y0, horizon), y0},
               {RoadX(1.5f, y1, horizon), y1},
               {RoadX(-1.5f, y1, horizon), y1}},
              Mix(look.road, look.roadTile, 0.55f));
  }
  for (float lane : {-0.5f, 0.5f}) {
    const float w = 0.03f;
    c.polygon({{RoadX(lane - w, horizon, horizon), horizon},
               {RoadX(lane + w, horizon, horizon), horizon},
               {RoadX(lane + w, bottom, horizon), bottom},
               {RoadX(lane - w, bottom, horizon), bottom}},
              Color{1, 1, 1, 0.55f});
  }

  // An obstacle on the left lane, diamonds on the right, the cube rolling down the middle.
  auto block = [&](float lane, float y, float size, Color col) {
    const float l = RoadX(lane - 0.42f, y, horizon), r = RoadX(lane + 0.42f, y, horizon);
    // Height follows the width on the road, so a block shrinks with distance: the obstacle at y
    // 420 is about 70 wide and 77 high.
    const float h = size * (r - l);
    c.polygon({{l, y - h}, {r, y - h}, {r, y}, {l, y}}, col);
    const float lift = h * 0.22f;
    c.polygon({{l + lift, y - h - lift}, {r + lift * 0.4f, y - h - lift}, {r, y - h}, {l, y - h}},
              Shade(col, 1.25f));
  };
  block(-1.0f, 420.0f, 1.1f, look.obstacle);
  for (int i = 0; i < 3; ++i) {
    const float y = 380.0f + static_cast<float>(i) * 58.0f;
    const float x = RoadX(1.0f, y, horizon);
    const float s = 8.0f + 7.0f * static_cast<float>(i);
    c.disc({x, y - s * 1.2f}, s * 1.4f, Color{look.pot.r, look.pot.g, look.pot.b, 0.35f}, s);
    c.polygon({{x, y - s * 2.2f}, {x + s, y - s * 1.2f}, {x, y - s * 0.2f}, {x - s, y - s * 1.2f}}, look.pot);
  }
  block(0.0f, 600.0f, 0.95f, look.cube);
  // Moving the pixels out empties the canvas, so this has to stay the last use of it.
  return UiSprite::FromPixels(kW, kH, std::move(c.px));
}

HouseAd TrilaneHouseAd() {
  HouseAd ad;
  ad.card = &HouseAdCardSprite;
  ad.title = "TRILANE";
  ad.tagline = "Roll, jump and split across ten worlds";
  ad.action = "PLAY FREE";
  ad.background = Color::Rgb(16, 14, 32);
  ad.accent = Color::Rgb(255, 196, 40);
  return ad;
}

} // namespace scenes
