// A play-scene HUD (diamond counter, progress slider and percent, pause button, a panel
// of labels) laid out, hit-tested and painted every frame. Runs inside a running stage,
// so a frame must not touch the heap once the glyphs are in the atlas.
#include <cstdio>

#include <benchmark/benchmark.h>

#include "bench/AllocationCounter.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UiOverlayPainter.h"
#include "platform/ui/UiSystem.h"
#ifdef TRILANE_HAS_WINDOW
#include "platform/gl/TtfGlyphRasterizer.h"
#endif

namespace {

// The RectTransform is attached and placed here, so a caller chains just the graphic it wants onto
// the returned object; passing that object as a later parent builds the tree.
tl::GameObject& Element(tl::Scene& scene, const char* name, tl::GameObject& parent, tl::Vec2 anchor,
                        tl::Vec2 pos, tl::Vec2 size) {
  tl::GameObject& o = scene.CreateObject(name, &parent);
  o.AddComponent<tl::RectTransform>().Place(anchor, pos, size);
  return o;
}

void BM_HudFrame(benchmark::State& state) {
  tl::Runtime runtime;
  // The scene's build callback is empty, so what is laid out and painted is the HUD put together
  // by hand below.
  runtime.RegisterScene(2, "gameplay", [](tl::Scene&) {});
  runtime.LoadScene(2);
  tl::Scene& scene = *runtime.activeScene();
  auto& painter = runtime.Module<tl::UiOverlayPainter>();
#ifdef TRILANE_HAS_WINDOW
  painter.setRasterizer(std::make_unique<tl::TtfGlyphRasterizer>());
#endif
  (void)painter;

  tl::GameObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<tl::Canvas>();
  tl::GameObject& hud = Element(scene, "HUD", canvas, {0.5f, 1}, {0, -150}, {1000, 260});
  hud.AddComponent<tl::Image>().color(tl::Color{0, 0, 0, 0.4f});
  auto& diamonds = Element(scene, "Diamonds", hud, {0, 1}, {20, -20}, {400, 80}).AddComponent<tl::Text>();
  diamonds.fontSize = 64;
  auto& percent = Element(scene, "Percent", hud, {1, 1}, {-20, -20}, {300, 80}).AddComponent<tl::Text>();
  percent.alignment = tl::TextAnchor::UpperRight;
  tl::GameObject& bar = Element(scene, "Progress", hud, {0.5f, 0}, {0, 40}, {900, 40});
  bar.AddComponent<tl::Image>();
  auto& fill = Element(scene, "Fill", bar, {0, 0}, {0, 0}, {0, 0}).AddComponent<tl::Image>();
  auto& slider = bar.AddComponent<tl::Slider>();
  slider.fillRect = fill.GetComponent<tl::RectTransform>();
  // The maximum of 116 matches the frame % 117 fed in by step, which runs from 0 to 116 and so
  // reaches both ends of the bar.
  slider.maxValue(116);
  slider.interactable(false);
  tl::GameObject& pause = Element(scene, "PauseBtn", canvas, {1, 1}, {-40, -320}, {140, 140});
  pause.AddComponent<tl::Image>().sprite = tl::UiSprite::Circle(64);
  pause.AddComponent<tl::Button>();
  for (int i = 0; i < 12; ++i) {
    // Twelve lines stacked 70 units apart, from y = 400 for i = 0 down to 400 - 11 * 70 = -370.
    auto& t =
        Element(scene, "Line", canvas, {0.5f, 0.5f}, {0, 400.0f - static_cast<float>(i) * 70.0f}, {900, 60})
            .AddComponent<tl::Text>();
    t.text("OPTIONS MUSIC SOUND GRAPHICS 0123456789%");
    t.resizeTextForBestFit = true;
  }

  // A stack buffer, so formatting needs no string of its own; the longest text, "151/151", takes 8
  // of the 32 bytes with its terminator.
  char text[32];
  int frame = 0;
  auto step = [&] {
    // The periods 152, 101 and 117 share no factor, so the three values drift against each other
    // and the texts and slider change from frame to frame. Frame 152, for example, gives
    // "000/151", "51%" and 35.
    ++frame;
    std::snprintf(text, sizeof text, "%03d/151", frame % 152);
    diamonds.text(text);
    std::snprintf(text, sizeof text, "%d%%", frame % 101);
    percent.text(text);
    slider.value(static_cast<float>(frame % 117));
    // Queued ahead of Step so that the frame about to run has a pointer move to handle; x sweeps
    // from 0 to 1079 at a fixed height.
    runtime.input().queue(
        {tl::InputEvent::Kind::PointerMove, {static_cast<float>(frame % 1080), 900.0f}, {}});
    runtime.Step(1.0 / 60.0);
  };
  for (int i = 0; i < 300; ++i) // every digit and size packed, every buffer grown
    step();
  // Read after the warm-up, so allocations made by scene setup and first-time growth stay out of
  // the difference taken below.
  const std::int64_t before = HeapAllocations();
  for (auto _ : state)
    step();
  // kAvgIterations divides the total by the iteration count: 600 allocations over 300 iterations
  // would show as 2.
  state.counters["allocs/frame"] =
      benchmark::Counter(static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
  state.counters["ui items"] = static_cast<double>(tl::UiSystem::Get().drawList().items.size());
}
BENCHMARK(BM_HudFrame);

} // namespace
