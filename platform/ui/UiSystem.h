#pragma once
// The runtime's UI module: lays the canvases out for the window, routes the primary
// pointer to the controls and records what is visible for the painter.
//
// In the frame (platform/core/Runtime.h) it works in the after-Update hook, so button and
// slider handlers run after every component's Update and before timed calls and
// routines:
//   1. pointer went down: the top-most raycast target under it is found; the selectable
//      it belongs to (itself or the nearest parent), if interactable, is pressed;
//   2. pointer held on a pressed slider: the value follows the pointer;
//   3. pointer went up: a click when the top-most target under the pointer still
//      belongs to the pressed button and it is still interactable. A press released on
//      another control is no click. Down and up in one frame (a tap) count.
//   4. pointer triggers hear the press (step 1) and, at the release, the trigger that
//      took the press hears it;
// In the render hook it puts the state colours (normal, highlighted, pressed, disabled)
// on the selectables' graphics and records the draw list, unless a painter already asked
// for this frame's (platform/ui/UiOverlayPainter.h draws it into the renderer's overlay).
// Canvases make the module on first use; Runtime::controlLocator is set while it lives.
#include <optional>
#include <string_view>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/ui/Ui.h"

namespace tl {

struct UiDrawItem {
  enum class Kind { Rect, Text };
  Kind kind = Kind::Rect;
  const GameObject* object = nullptr; // valid until the next frame
  UiRect rect;                        // window pixels, origin top left
  Color color;                        // every alpha already multiplied in
  const UiSprite* sprite = nullptr;   // images; none is a plain rectangle
  Vec2 unitScale{1.0f, 1.0f};         // images: window pixels per canvas unit, across and down
  std::string_view text;              // texts, valid until the label changes
  float pixelSize = 0;                // texts, best fit applied
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool bold = false;
  bool wrap = true;
  bool clipVertical = false;
  float lineSpacing = 1.0f;
};

// Where one element lies as a walk of the canvases finds it (UiSystem.cpp).
struct UiNode;

struct UiDrawList {
  std::vector<UiDrawItem> items; // back to front
  int width = 0, height = 0;     // window pixels
  float scale = 1;               // pixels per canvas unit
};

class UiSystem final : public RuntimeModule {
public:
  explicit UiSystem(Runtime& runtime);
  ~UiSystem() override;
  UiSystem(const UiSystem&) = delete;
  UiSystem& operator=(const UiSystem&) = delete;

  // The running runtime's UI module, made on first use.
  static UiSystem& Get();

  void afterUpdate() override;
  void render() override;

  // The top-most raycast target at a point in window pixels, or none.
  Graphic* Raycast(Vec2 windowPosition) const;
  // Whether the pointer is over a raycast target now (swipe code may ignore such presses).
  bool IsPointerOverUi() const;
  // The centre in window pixels of the top-most visible, interactable button whose
  // controlName() is name (exactly), if the pointer would reach it there.
  std::optional<Vec2> LocateControl(std::string_view name) const;
  // The names of every control LocateControl would find now, sorted, each once.
  std::vector<std::string> VisibleControlNames() const;
  // Where an element lies now, in window pixels (for tests and tools).
  std::optional<UiRect> WindowRect(const GameObject& object) const;

  // What was recorded last; RecordNow() records it outside the loop.
  const UiDrawList& drawList() const { return list_; }
  void RecordNow();
  // This frame's draw list, recorded now unless it already was.
  const UiDrawList& CurrentDrawList();

  // The measure of text for best fit: the painter's font; an estimate until one is set.
  void setMetrics(const UiTextMetrics* metrics) { metrics_ = metrics; }
  const UiTextMetrics& metrics() const { return metrics_ ? *metrics_ : fallbackMetrics_; }

  // Canvas internals.
  void add(Canvas& canvas);
  void remove(Canvas& canvas);
  std::uint64_t nextSequence() { return ++sequence_; }

private:
  // What a walk keeps of one object under a canvas, in walk order.
  struct Element {
    GameObject* object = nullptr;
    RectTransform* rect = nullptr;
    CanvasGroup* group = nullptr;
    std::uint32_t depth = 0;      // 0 for the canvas's own object
    std::uint32_t end = 0;        // one past the last element of its subtree
    std::uint32_t partsBegin = 0; // its graphics and selectables in parts_, in
    std::uint32_t partsEnd = 0;   // the order of its components
  };
  struct Part {
    Graphic* graphic = nullptr;
    Selectable* selectable = nullptr;
    const Image* image = nullptr;
    const Text* text = nullptr;
    const Button* button = nullptr;
  };
  void sortCanvases() const;
  void refreshElements() const;
  void flatten(GameObject& o, std::uint32_t depth) const;
  Graphic* raycast(Vec2 windowPosition) const;
  template <typename F> void walk(F& visit) const;
  template <typename F> void forEachReachableButton(F&& found) const;
  void record(UiDrawList& out);

  Runtime& runtime_;
  // Sorted lazily by the public entry points; a handful of canvases at most.
  mutable std::vector<Handle<Canvas>> canvases_;
  UiDrawList list_;
  // The graphic behind each recorded item and its node's alpha, while a record runs.
  struct Tinted {
    const Graphic* graphic;
    float alpha;
  };
  std::vector<Tinted> tinted_;
  const UiTextMetrics* metrics_ = nullptr;
  UiTextMetrics fallbackMetrics_;
  long long recordedFrame_ = -1;
  Handle<Selectable> pressed_;
  Handle<Selectable> hovered_;
  Handle<PointerTrigger> pressedTrigger_;
  std::uint64_t sequence_ = 0;
  // The flattened trees (refreshElements), made again when a tree or the canvases change.
  mutable std::vector<Element> elements_;
  mutable std::vector<Part> parts_;
  mutable std::vector<Canvas*> builtCanvases_;
  mutable std::vector<std::uint32_t> canvasElements_; // each canvas's first element, then the end
  mutable std::uint64_t builtVersion_ = ~std::uint64_t{0};
  mutable std::vector<std::vector<UiNode>> nodeStacks_; // one per walk running, by depth
  mutable std::size_t depthLevels_ = 1;                 // the deepest element's depth + 1
  mutable std::size_t walkDepth_ = 0;
};

} // namespace tl
