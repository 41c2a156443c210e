#pragma once
// The UI toolkit: canvases of anchored rectangles with labels, images, buttons and a
// slider. Everything here is backend-free; UiSystem (platform/ui/UiSystem.h) lays it out,
// routes the pointer and records what is drawn, and a painter of the window backend
// draws that record.
//
// Layout rules (tests/platform/UiLayoutTest.cpp holds them):
// - A canvas is designed at a reference size of 1080 x 1920 units in a tall window (as tall
//   as wide or taller), and of 1920 x 1200 units in a wide one. It is scaled by
//   s = min(windowWidth / referenceWidth, windowHeight / referenceHeight), so the whole
//   reference area always fits, and it covers the whole window: on a window of another
//   shape the canvas gets more units in that direction, and anchors spread to the real
//   edges. The two rules meet in a square window, so a resize never jumps; the wide one
//   keeps labels readable on a landscape screen, whose short side would make them tiny.
// - A rectangle may carry a second placement for wide windows (RectTransform::wide),
//   used instead of its own while the window is wider than tall, and may shrink to fit:
//   evenly about its pivot, as far as it takes to stay inside its parent less a margin.
// - Canvas units have their origin at the bottom left, y up (anchoredPosition y > 0
//   moves up). Drawn rectangles and the pointer are in window pixels, origin top left.
// - A rectangle is placed in its parent's rectangle: the anchors (0..1 of the parent)
//   span an area, sizeDelta adds to it, the pivot (0..1 of the rectangle) sits at the
//   anchors' pivot point plus anchoredPosition plus the Transform's local x and y. The
//   Transform's local x/y scale scales the rectangle and its children about the pivot
//   (a scale of 0 hides a panel). Rotation is not applied to UI.
// - An object without a RectTransform fills its parent's rectangle.
// - Draw order is hierarchy order (parents before children, children in order); the
//   canvases draw by sortingOrder, then in the order they were enabled. A canvas inside
//   another draws as part of it, in hierarchy order.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace tl {

// A rectangle in canvas units (origin bottom left) or window pixels (origin top left).
struct UiRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const {
    return w > 0 && h > 0 && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h;
  }
  Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool operator==(const UiRect&) const = default;
};

class RectTransform final : public Component {
public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition{0.0f, 0.0f};
  Vec2 sizeDelta{100.0f, 100.0f};

  // Stretches over the whole parent.
  void Fill() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    sizeDelta = {0.0f, 0.0f};
    anchoredPosition = {0.0f, 0.0f};
  }
  // A fixed size at one anchor point of the parent, pivot at the same point.
  void Place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
  }
  // Where it lies in a wide window, when not where it lies in a tall one.
  struct Placement {
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  };
  std::optional<Placement> wide;
  // The wide placement: a fixed size at one anchor point of the parent, pivot in the middle
  // (as UI builders place their pieces).
  void PlaceWide(Vec2 anchor, Vec2 position, Vec2 size) {
    wide = Placement{anchor, anchor, {0.5f, 0.5f}, position, size};
  }
  // Shrinks evenly (never grows) so the rectangle stays fitMargin units inside its parent
  // (across, then up and down).
  bool shrinkToFit = false;
  Vec2 fitMargin{0.0f, 0.0f};

  // Where this rectangle lies in the parent's rectangle, before any scale, in a wide window
  // or a tall one.
  UiRect LocalRect(const UiRect& parent, bool wideWindow = false) const;
  // The scale that keeps a rectangle at `local` inside parent by fitMargin: 1 when it fits
  // or does not shrink.
  float FitScale(const UiRect& local, const UiRect& parent, bool wideWindow = false) const;
};

class Canvas final : public Component {
public:
  static constexpr float kReferenceWidth = 1080.0f;
  static constexpr float kReferenceHeight = 1920.0f;
  void OnEnable() override;
  void OnDisable() override;
  static constexpr float kWideReferenceWidth = 1920.0f;
  static constexpr float kWideReferenceHeight = 1200.0f;

  int sortingOrder = 0;

  // Whether a window of that size lays its canvases out wide (it is wider than tall).
  static bool IsWide(int windowWidth, int windowHeight) { return windowWidth > windowHeight; }
  // Window pixels per canvas unit for a window of that size.
  static float ScaleFor(int windowWidth, int windowHeight);
  // The canvas's own rectangle in canvas units for a window of that size.
  static UiRect RootRect(int windowWidth, int windowHeight);

  std::uint64_t enableSequence() const { return enableSequence_; }

private:
  std::uint64_t enableSequence_ = 0;
};

// Fades and switches a whole subtree: its alpha multiplies every graphic below it, and
// either flag off makes everything below non-interactable or transparent to the pointer.
class CanvasGroup final : public Component {
public:
  float alpha() const { return alpha_; }
  void alpha(float a);
  bool interactable = true;
  bool blocksRaycasts = true;

private:
  float alpha_ = 1.0f;
};

// A texture made in code (RGBA, 8 bits per channel, rows top to bottom). Sprites are
// immutable once made; backends cache them by id. A sprite with a border is nine-sliced:
// the `border` texels along each edge keep their size, one texel to a canvas unit (as far
// as half the rectangle allows), and the middle stretches over the rest.
struct UiSprite {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
  std::uint64_t id = 0;
  int border = 0;

  static std::shared_ptr<const UiSprite> FromPixels(int width, int height, std::vector<std::uint8_t> rgba);
  // White shapes with soft edges, to be tinted by the image's colour. A rounded rectangle is
  // a small nine-sliced sprite that its corners' radius alone sizes, for a box of any size.
  static std::shared_ptr<const UiSprite> RoundedRect(int width, int height, int radius);
  static std::shared_ptr<const UiSprite> Circle(int diameter);
};

class Graphic : public Component, public AnimatedColorTarget {
public:
  Color color() const { return color_; }
  void color(const Color& c) { color_ = c; }
  // Colour and alpha keys of an animation set the graphic's colour.
  Color animatedColor() const override { return color_; }
  void setAnimatedColor(const Color& c) override { color_ = c; }
  bool raycastTarget = true;

  // Fades the graphic's own alpha (on top of its colour's) to alpha over duration
  // seconds, of real time when ignoreTimeScale, else of game time (a time scale of 0
  // holds it). A duration of 0, or a graphic that is not active, takes the alpha at once.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
  // The cross-fade alpha now.
  float fadeAlpha() const;
  // The colour a selectable puts over its target graphic (its state colour).
  Color tint() const { return tint_; }
  void tint(const Color& c) { tint_ = c; }

private:
  Color color_{1, 1, 1, 1};
  Color tint_{1, 1, 1, 1};
  float fadeFrom_ = 1, fadeTo_ = 1;
  double fadeStart_ = 0, fadeDuration_ = 0;
  bool fadeRealTime_ = false;
};

class Image final : public Graphic {
public:
  // None: a plain rectangle of the image's colour.
  std::shared_ptr<const UiSprite> sprite;
};

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class FontStyle { Normal, Bold };
enum class HorizontalWrapMode { Wrap, Overflow };
enum class VerticalWrapMode { Truncate, Overflow };

// Widths and line heights of text, in pixels. The window backend measures with the real
// font; headless runs use an estimate of DejaVu Sans, close enough for best fit.
class UiTextMetrics {
public:
  virtual ~UiTextMetrics() = default;
  virtual float TextWidth(std::string_view utf8, float pixelSize, bool bold) const;
  virtual float LineHeight(float pixelSize, bool bold) const;
};

class Text final : public Graphic {
public:
  Text() { raycastTarget = false; } // labels let the pointer through unless asked

  const std::string& text() const { return text_; }
  void text(std::string_view t) {
    if (t == text_) return;
    text_.assign(t.data(), t.size());
    fit_.valid = false;
  }
  int fontSize = 48; // canvas units
  FontStyle fontStyle = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  // Shrinks (or grows) the size within these bounds so the text fits its rectangle.
  bool resizeTextForBestFit = false;
  int resizeTextMinSize = 10;
  int resizeTextMaxSize = 40;
  float lineSpacing = 1.0f;
  // Drawn in capitals (ASCII letters), whatever the case of the text, which stays as set:
  // titles whose own spelling mixes cases still read evenly on screen.
  bool upperCase = false;
  // What is drawn: the text, in capitals when asked (made again only when the text changes).
  std::string_view shownText() const;

  // The size the text is drawn at in canvas units, best fit applied, for a rectangle of
  // that size in canvas units.
  int FittedFontSize(Vec2 rectSize, const UiTextMetrics& metrics) const;

private:
  mutable std::string shown_, shownOf_;
  int searchFit(Vec2 rectSize, const UiTextMetrics& metrics) const;
  // Best fit is a search over sizes; labels rarely change, so the answer is kept until
  // anything it depends on does.
  struct FitCache {
    bool valid = false;
    Vec2 rect{0.0f, 0.0f};
    int minSize = 0, maxSize = 0;
    FontStyle style = FontStyle::Normal;
    HorizontalWrapMode wrap = HorizontalWrapMode::Wrap;
    float lineSpacing = 0;
    const UiTextMetrics* metrics = nullptr;
    int size = 0;
  };
  std::string text_;
  mutable FitCache fit_;
};

// Calls line(text) for each line the text breaks into at maxWidth pixels (words wrap;
// "\n" breaks; a word longer than the width stands on its own line). maxWidth <= 0 means
// no wrapping.
template <typename F>
void ForEachTextLine(std::string_view text, float maxWidth, float pixelSize, bool bold,
                     const UiTextMetrics& m, F&& line);

// A call a control makes by name: the target component's operation from its table,
// with a text (or integer) for operations that take one.
struct UiCall {
  Handle<Component> target;
  std::string op;
  std::string text;
  int number = 0;
};

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

class Selectable : public Component {
public:
  enum class State { Normal, Highlighted, Pressed, Disabled };

  bool interactable() const { return interactable_; }
  void interactable(bool on) { interactable_ = on; }
  ColorBlock colors;
  // The graphic that shows the state colours; the object's own graphic when left empty.
  Handle<Graphic> targetGraphic;

  // Interactable itself, enabled, active, and no group above it says otherwise.
  bool IsInteractable() const;
  State state() const { return state_; }
  // Runtime internals: the UI system sets the state each frame.
  void applyState(State s);

private:
  bool interactable_ = true;
  State state_ = State::Normal;
};

class Button final : public Selectable {
public:
  std::vector<UiCall> onClick;

  // Adds a call to target's operation op; text is what a text operation receives.
  void AddListener(Component& target, std::string_view op, std::string_view text = {});
  // The name a replay clicks this button by: the text of its first call, or, when that
  // call takes no text, the button object's name.
  std::string_view controlName() const;
  // Runs the calls, in order, as a click does.
  void Press();
};

class Slider final : public Selectable {
public:
  float minValue() const { return min_; }
  void minValue(float v);
  float maxValue() const { return max_; }
  void maxValue(float v);
  bool wholeNumbers() const { return whole_; }
  void wholeNumbers(bool on);
  float value() const { return value_; }
  // Clamped to the range (and rounded with whole numbers); calls onValueChanged when it
  // changes.
  void value(float v);
  float normalizedValue() const;
  void normalizedValue(float t) { value(min_ + (max_ - min_) * t); }

  // Stretched from the left to the value (its anchorMax.x follows the value).
  Handle<RectTransform> fillRect;
  // Moved to the value (its anchors' x follow the value).
  Handle<RectTransform> handleRect;
  // Called with the value rounded to an integer for operations that take one.
  std::vector<UiCall> onValueChanged;

  void OnEnable() override { updateVisuals(); }

private:
  void set(float v, bool notify);
  void updateVisuals();
  float min_ = 0, max_ = 1, value_ = 0;
  bool whole_ = false;
};

// Calls on the press and on the release of the primary pointer, for controls that act
// while held (a jump button). The press goes to the nearest trigger above the top-most
// raycast target; the release goes to the trigger that took the press, wherever the
// pointer is then.
class PointerTrigger final : public Component {
public:
  std::vector<UiCall> onPointerDown;
  std::vector<UiCall> onPointerUp;
};

// Decodes the UTF-8 code point at i and moves i past it; bad bytes read as U+FFFD.
char32_t DecodeUtf8(std::string_view text, std::size_t& i);

// Runs a call now; a missing target or operation logs one warning and does nothing.
void InvokeUiCall(const UiCall& call);
// Runs the calls present now, in order (a call may add more; they wait for next time).
void InvokeUiCalls(const std::vector<UiCall>& calls);

// ---- Text line breaking ------------------------------------------------------------------

template <typename F>
void ForEachTextLine(std::string_view text, float maxWidth, float pixelSize, bool bold,
                     const UiTextMetrics& m, F&& line) {
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view para = text.substr(start, end - start);
    // "\r\n" breaks a line as "\n" does; the carriage return draws nothing.
    if (!para.empty() && para.back() == '\r') para.remove_suffix(1);
    if (maxWidth <= 0 || m.TextWidth(para, pixelSize, bold) <= maxWidth) {
      line(para);
    } else {
      // Greedy by words: take as many as fit, at least one.
      std::size_t lineStart = 0;
      while (lineStart < para.size()) {
        while (lineStart < para.size() && para[lineStart] == ' ')
          ++lineStart;
        if (lineStart >= para.size()) break;
        std::size_t best = para.find(' ', lineStart);
        if (best == std::string_view::npos) best = para.size();
        while (best < para.size()) {
          std::size_t next = para.find(' ', best + 1);
          if (next == std::string_view::npos) next = para.size();
          if (m.TextWidth(para.substr(lineStart, next - lineStart), pixelSize, bold) > maxWidth) break;
          best = next;
        }
        line(para.substr(lineStart, best - lineStart));
        lineStart = best;
      }
    }
    if (end >= text.size()) break;
    start = end + 1;
  }
}

} // namespace tl
