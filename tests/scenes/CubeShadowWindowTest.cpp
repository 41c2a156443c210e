// The cube's shadow as a player sees it: a real window under Xvfb, a jump made with a
// swipe, the picture read back at the jump's top. Without a display it skips.
#if TRILANE_HAS_WINDOW

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/gl/PngWriter.h"
#include "platform/render/Render.h"
#include "play/PlayerController.h"
#include "support/StageBot.h"
#include "support/WindowedRuntimeTest.h"

namespace {

class CubeShadowWindowTest : public testing_support::WindowedRuntimeTest {
protected:
  // Where a point of the road lands in the picture: bent as the scene shader bends it.
  tl::Vec2 OnScreen(const tl::Camera& camera, tl::Vec3 p) const {
    const tl::Vec3 eye = camera.transform().position();
    const float ahead = std::max(p.z - eye.z, 0.0f);
    const tl::Vec4 offset = tl::Shader::GetGlobalVector("_Offset");
    p.x += (tl::Shader::GetGlobalFloat("_CurvatureX") + offset.x * 0.0001f) * ahead * ahead;
    p.y += (tl::Shader::GetGlobalFloat("_CurvatureY") + offset.y * 0.0001f) * ahead * ahead;
    const tl::Vec4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * tl::Vec4(p, 1.0f);
    const float w = static_cast<float>(runtime->screenWidth()),
                h = static_cast<float>(runtime->screenHeight());
    return {(clip.x / clip.w * 0.5f + 0.5f) * w, (0.5f - clip.y / clip.w * 0.5f) * h};
  }
};

struct Picture {
  int w = 0, h = 0;
  std::vector<std::uint8_t> px;
  // Mean brightness of the 3 x 3 pixels around a point.
  double brightness(tl::Vec2 at) const {
    double sum = 0;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const int x = std::clamp(static_cast<int>(at.x) + dx, 0, w - 1);
        const int y = std::clamp(static_cast<int>(at.y) + dy, 0, h - 1);
        const std::uint8_t* p =
            &px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) *
                4];
        sum += 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
      }
    return sum / 9.0;
  }
};

// A light road, a night road and a meadow: the shadow shows on each.
TEST_F(CubeShadowWindowTest, UnderTheCubeAtItsJumpsTopTheRoadIsDarkerThanBesideIt) {
  for (int stage : {0, 2, 7}) {
    SCOPED_TRACE("stage " + std::to_string(stage));
    ASSERT_TRUE(testing_support::StageBot::LoadStage(*runtime, stage));
    frames(20); // on the starting stretch, before the first course row
    auto* player = runtime->FindObjectOfType<PlayerController>();
    ASSERT_NE(player, nullptr);
    const tl::Vec2 from(135.0f, 400.0f), to(135.0f, 330.0f);
    runtime->input().queue({tl::InputEvent::Kind::PointerDown, from, {}});
    frames(1);
    runtime->input().queue({tl::InputEvent::Kind::PointerMove, to, {}});
    frames(1);
    runtime->input().queue({tl::InputEvent::Kind::PointerUp, to, {}});
    float last = player->transform().position().y;
    bool top = false;
    for (int f = 0; f < 120 && !top; ++f) {
      frames(1);
      const float y = player->transform().position().y;
      top = y < last && y > 2.0f;
      last = y;
    }
    ASSERT_TRUE(top) << "the swipe made no jump";

    const std::string shot = dir.path() + "/jump" + std::to_string(stage) + ".png";
    renderer().RequestScreenshot(shot);
    frames(1);
    Picture pic;
    std::string error;
    ASSERT_TRUE(tl::ReadPng(shot, pic.w, pic.h, pic.px, error)) << error;
    const tl::Camera* camera = tl::Camera::main();
    ASSERT_NE(camera, nullptr);
    const tl::Vec3 cube = player->transform().position();
    ASSERT_GT(cube.y, 2.0f);
    const tl::Vec3 under(cube.x, 0.0f, cube.z);
    const double shadow = pic.brightness(OnScreen(*camera, under));
    // Two units across: the same square of a checkered road as the middle, off the lane lines.
    for (float side : {-2.0f, 2.0f}) {
      const double beside = pic.brightness(OnScreen(*camera, under + tl::Vec3(side, 0.0f, 0.0f)));
      EXPECT_LT(shadow, beside * 0.9) << "side " << side;
    }
  }
}

} // namespace

#endif
