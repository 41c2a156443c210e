// Pictures of a bot-played run in a real window, for looking at a stage as a player sees it:
//   stage_shots --stage N --out DIR [--window WxH] [--seed S] [--glow on|off]
// The stage bot plays in frames of 1/60 s, so the pictures are the same every time. Writes
// DIR/stageN-6s.png (six seconds in), DIR/stageN-jump.png (the first jump at its top; on
// the empty starting stretch the tool swipes up once itself, so every stage has one),
// DIR/stageN-split.png (just after the first split) and DIR/stageN-pickup.png (just after
// the first pot), each when the run gets there within its first minute. Exit status 0 when all four were
// written, 1 when the run ended without some, 2 for a bad command or no window.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "data/MainData.h"
#include "data/StageTable.h"
#include "data/StoredKeys.h"
#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/services/Settings.h"
#include "play/PlayerController.h"
#include "support/ParseNumber.h"
#include "support/StageBot.h"

namespace {

using testing_support::ParseNumber;

int Usage(const char* why) {
  std::fprintf(
      stderr,
      "stage_shots: %s\nusage: stage_shots --stage N --out DIR [--window WxH] [--seed S] [--glow on|off]\n"
      "  (N from 0 to %d; the glow is the graphics switch, off unless asked)\n",
      why, kStageCount - 1);
  return 2;
}

bool ParseSize(std::string_view text, int& w, int& h) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return false;
  return ParseNumber(text.substr(0, x), w) && ParseNumber(text.substr(x + 1), h) && w >= 64 && h >= 64 &&
         w <= 4096 && h <= 4096;
}

} // namespace

int main(int argc, char** argv) {
  int stage = -1;
  std::string out;
  tl::WindowConfig window;
  window.vsync = false;
  tl::RuntimeConfig config;
  int graphics = stored::graphicOnOff.defaultValue;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (i + 1 >= argc) return Usage("every option needs a value");
    const std::string_view value = argv[++i];
    if (arg == "--stage") {
      if (!ParseNumber(value, stage) || stage < 0 || stage >= kStageCount)
        return Usage("--stage takes a stage number");
    } else if (arg == "--out") {
      out = std::string(value);
    } else if (arg == "--window") {
      if (!ParseSize(value, window.width, window.height)) return Usage("--window takes WxH, 64 to 4096 each");
    } else if (arg == "--glow") {
      if (value != "on" && value != "off") return Usage("--glow takes on or off");
      graphics = value == "on" ? 0 : 1; // the stored switch: 0 glow on, 1 off
    } else if (arg == "--seed") {
      if (!ParseNumber(value, config.seed)) return Usage("--seed takes a whole number of 0 or more");
    } else {
      return Usage("unknown option");
    }
  }
  if (stage < 0 || out.empty()) return Usage("--stage and --out are required");
  std::error_code made;
  std::filesystem::create_directories(out, made);
  if (made) return Usage(("cannot make " + out + ": " + made.message()).c_str());

  std::string error;
  auto win = tl::SdlWindow::Open(window, error);
  if (!win) return Usage(("no window: " + error).c_str());
  int written = 0;
  {
    tl::Runtime runtime(config);
    win->Attach(runtime);
    auto backend = win->CreateRenderBackend(error);
    if (!backend) return Usage(("no GL backend: " + error).c_str());
    runtime.Module<tl::Renderer>().setBackend(std::move(backend));
    runtime.settings().SetInt(stored::graphicOnOff.name, graphics);
    if (!testing_support::StageBot::LoadStage(runtime, stage))
      return Usage("the gameplay scene will not load");
    testing_support::StageBot bot(runtime);
    const PlayerController* player = runtime.FindObjectOfType<PlayerController>();

    const std::string base = out + "/stage" + std::to_string(stage);
    bool six = false, jump = false, split = false, pickup = false;
    float lastY = 0.5f;
    bool rising = false;
    const int startDiamonds = MainData::tmpInGameDiamondCount;
    int pickupFrame = -1, splitFrame = -1;
    auto shoot = [&](const char* what) {
      runtime.Module<tl::Renderer>().RequestScreenshot(base + "-" + what + ".png");
    };
    // The bot jumps only over hurdles, which some stages hold late or never: half a second
    // in, long before the first course row comes near, a swipe up of the tool's own.
    const tl::Vec2 swipeFrom(static_cast<float>(window.width) * 0.5f,
                             static_cast<float>(window.height) * 0.62f);
    const tl::Vec2 swipeTo = swipeFrom - tl::Vec2(0.0f, static_cast<float>(window.height) * 0.12f);
    // A minute of play is enough to meet every moment on any stage.
    for (int frame = 0; frame < 60 * 60 && !bot.finished(); ++frame) {
      // Again a second later while none was taken (a swipe of the bot's own can meet it).
      const bool swipeFrame = !jump && frame >= 30 && frame <= 150 && frame % 60 == 30;
      if (swipeFrame) runtime.input().queue({tl::InputEvent::Kind::PointerDown, swipeFrom, {}});
      if (!jump && frame >= 31 && frame <= 151 && frame % 60 == 31) {
        runtime.input().queue({tl::InputEvent::Kind::PointerMove, swipeTo, {}});
        runtime.input().queue({tl::InputEvent::Kind::PointerUp, swipeTo, {}});
      }
      const double t = tl::Time::timeSinceLevelLoad();
      const float y = player ? player->transform().position().y : 0.0f;
      if (!six && t >= 6.0) six = true, shoot("6s");
      if (!jump && rising && y < lastY && lastY > 2.0f) jump = true, shoot("jump");
      rising = y > lastY + 1e-4f;
      lastY = y;
      if (!split && splitFrame < 0 && player && PlayerController::iscubeThirdEnable) splitFrame = frame;
      if (!split && splitFrame >= 0 && frame >= splitFrame + 12) split = true, shoot("split");
      if (!pickup && pickupFrame < 0 && MainData::tmpInGameDiamondCount > startDiamonds) pickupFrame = frame;
      if (!pickup && pickupFrame >= 0 && frame >= pickupFrame + 4) pickup = true, shoot("pickup");
      if (six && jump && split && pickup) {
        bot.step(); // the frame that writes the last picture
        break;
      }
      bot.step();
    }
    // What the backend wrote, not what was asked for: a picture that failed says so above.
    written = runtime.Module<tl::Renderer>().screenshotsWritten();
    std::printf("stage %d: %d pictures in %s\n", stage, written, out.c_str());
  }
  return written == 4 ? 0 : 1;
}
