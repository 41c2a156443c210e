/*
 * Records what would be drawn instead of drawing it. BeginFrame empties the record, each DrawView
 * appends its items and adds to the totals, and the result stays readable after EndFrame until the
 * next BeginFrame.
 */
#include "platform/core/Log.h"
#include "platform/render/RenderBackend.h"

namespace tl {

NullRenderBackend::NullRenderBackend() {
  frame_.draws.reserve(2048);
  frame_.viewDescs.reserve(8);
}

void NullRenderBackend::BeginFrame(int width, int height, const BloomDesc& bloom) {
  frame_.width = width;
  frame_.height = height;
  frame_.views = 0;
  frame_.drawCalls = 0;
  frame_.instances = 0;
  frame_.bloom = bloom.on;
  // Clearing keeps the capacity reserved in the constructor.
  frame_.draws.clear();
  frame_.viewDescs.clear();
  overlay_.beginFrame();
}

void NullRenderBackend::DrawView(const ViewDesc& view, std::span<const DrawItem> items,
                                 std::span<const DrawBatch> batches) {
  // Matches the view's place in viewDescs, since both restart in BeginFrame.
  const int index = frame_.views++;
  frame_.viewDescs.push_back(view);
  frame_.drawCalls += static_cast<int>(batches.size());
  frame_.instances += static_cast<int>(items.size());
  // Field by field in place: a record built aside and copied in stalls on the copy.
  for (const DrawItem& it : items) {
    Draw& d = frame_.draws.emplace_back();
    d.object = it.object;
    d.mesh = it.mesh;
    d.color = it.color;
    d.emission = it.emission;
    d.position = Vec3(it.model[3]);
    d.view = index;
  }
}

int NullRenderBackend::EndFrame(std::span<const ScreenshotRequest> shots) {
  ++frames_;
  for (const ScreenshotRequest& s : shots)
    Log::Warning(Str("Screenshot ", s.path, " not written: headless, nothing is drawn"));
  return 0;
}

// An object drawn in several views yields its earliest record. The pointer goes into frame_.draws,
// so don't keep it past the next BeginFrame or DrawView.
const NullRenderBackend::Draw* NullRenderBackend::find(const GameObject& object) const {
  for (const Draw& d : frame_.draws)
    if (d.object == &object) return &d;
  return nullptr;
}

} // namespace tl
