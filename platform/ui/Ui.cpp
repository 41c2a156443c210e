/*
 * Does the work behind the UI components: placing rectangles, scaling canvases, making sprites,
 * fading graphics, fitting text and running controls. The window's size gives a scale and a root
 * rectangle in canvas units, and LocalRect then places a rectangle inside its parent's. Fades and
 * fitted font sizes are worked out when asked for, not stepped each frame. Controls keep their
 * calls as a target handle and an operation name, looked up when the call fires, so a target that
 * has gone costs a warning and nothing more.
 */
#include "platform/ui/Ui.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/UiSystem.h"

namespace tl {

// ---- Layout ------------------------------------------------------------------------------

UiRect RectTransform::LocalRect(const UiRect& parent, bool wideWindow) const {
  // The wide placement replaces all five values as a set; it is used when the window is wide and
  // the rectangle has one.
  const Placement own{anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta};
  const Placement& p = wideWindow && wide ? *wide : own;
  const Vec2 origin{parent.x, parent.y};
  const Vec2 size{parent.w, parent.h};
  const Vec2 a0 = origin + p.anchorMin * size;
  const Vec2 a1 = origin + p.anchorMax * size;
  // The size is added to the span between the anchors. With both anchors at one point it is the
  // whole size; with anchors at 0 and 1 in a parent 1000 wide, -40 leaves 960.
  const Vec2 extent = (a1 - a0) + p.sizeDelta;
  const Vec3 lp = transform().localPosition();
  // The pivot lies between the anchors by its own share, moved by the anchored position and by the
  // transform's. In a parent 1000 wide, anchors at 0.5, position 30, width 200 and pivot 0.5 put
  // the pivot at 530 and the rectangle from 430 to 630.
  const Vec2 pivotAt = a0 + (a1 - a0) * p.pivot + p.anchoredPosition + Vec2(lp.x, lp.y);
  const Vec2 at = pivotAt - extent * p.pivot;
  return {at.x, at.y, extent.x, extent.y};
}

// The factor, at most 1, by which the rectangle must shrink about its pivot to stay inside the
// parent's margins. 1 when shrinking is off or the rectangle is empty.
float RectTransform::FitScale(const UiRect& local, const UiRect& parent, bool wideWindow) const {
  if (!shrinkToFit || local.w <= 0 || local.h <= 0) return 1.0f;
  const Vec2 pv = wideWindow && wide ? wide->pivot : pivot;
  // Each side of the rectangle, seen from the pivot, may reach as far as the parent's
  // side less the margin.
  const Vec2 pivotAt{local.x + local.w * pv.x, local.y + local.h * pv.y};
  float s = 1.0f;
  auto limit = [&](float room, float reach) {
    // Room of 300 for a reach of 400 gives 0.75, and the tightest side wins. A side that does not
    // reach outward from the pivot sets no limit; a pivot inside the margin has no room and gives
    // 0.
    if (reach > 0) s = std::min(s, std::max(room, 0.0f) / reach);
  };
  limit(pivotAt.x - (parent.x + fitMargin.x), pivotAt.x - local.x);
  limit(parent.x + parent.w - fitMargin.x - pivotAt.x, local.x + local.w - pivotAt.x);
  limit(pivotAt.y - (parent.y + fitMargin.y), pivotAt.y - local.y);
  limit(parent.y + parent.h - fitMargin.y - pivotAt.y, local.y + local.h - pivotAt.y);
  return s;
}

// Window pixels for one canvas unit. The smaller ratio is taken so that the whole reference area
// fits. A window without size gives 1, which keeps RootRect from dividing by zero.
float Canvas::ScaleFor(int windowWidth, int windowHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return 1.0f;
  const bool wide = IsWide(windowWidth, windowHeight);
  return std::min(static_cast<float>(windowWidth) / (wide ? kWideReferenceWidth : kReferenceWidth),
                  static_cast<float>(windowHeight) / (wide ? kWideReferenceHeight : kReferenceHeight));
}

// The window in canvas units: one side matches the reference length and the other is that long or
// longer. Sizes below 1 count as 1, so the root is never empty.
UiRect Canvas::RootRect(int windowWidth, int windowHeight) {
  const float s = ScaleFor(windowWidth, windowHeight);
  return {0, 0, static_cast<float>(std::max(windowWidth, 1)) / s,
          static_cast<float>(std::max(windowHeight, 1)) / s};
}

void Canvas::OnEnable() {
  UiSystem& ui = UiSystem::Get();
  // Taken anew on each enabling and set before add, so the UI system receives the canvas with its
  // new number in place.
  enableSequence_ = ui.nextSequence();
  ui.add(*this);
}

void Canvas::OnDisable() {
  // A canvas may be switched off while the runtime is going down; with no runtime or no UI system
  // there is no list to leave.
  if (!Runtime::HasCurrent()) return;
  if (UiSystem* ui = Runtime::Current().FindModule<UiSystem>()) ui->remove(*this);
}

void CanvasGroup::alpha(float a) { alpha_ = std::clamp(a, 0.0f, 1.0f); }

// ---- Sprites -----------------------------------------------------------------------------

namespace {
// Ids only tell sprites apart for the backends' texture caches, across runtimes too, so
// this counter is never reset.
std::uint64_t NextSpriteId() {
  // The first id is 1, so 0 is not given to a sprite made here. The counter is atomic, so two
  // threads cannot draw the same id.
  static std::atomic<std::uint64_t> next{0};
  return ++next;
}

std::shared_ptr<UiSprite> MakeSprite(int width, int height, std::vector<std::uint8_t> rgba) {
  auto s = std::make_shared<UiSprite>();
  s->width = std::max(width, 0);
  s->height = std::max(height, 0);
  s->rgba = std::move(rgba);
  // Keeps the pixel data at exactly width x height x 4 bytes: a short buffer is filled up with
  // transparent pixels and a long one is cut. The product is taken in size_t, so large sides do
  // not overflow an int.
  s->rgba.resize(static_cast<std::size_t>(s->width) * static_cast<std::size_t>(s->height) * 4, 0);
  s->id = NextSpriteId();
  return s;
}

// Makes a white shape with its coverage in the alpha byte, so one sprite serves any colour.
std::shared_ptr<UiSprite> ShapeSprite(int width, int height, float radius) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  std::vector<std::uint8_t> px(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
  const float fw = static_cast<float>(width), fh = static_cast<float>(height);
  // At most half of the shorter side. This also keeps r <= fw - r, which the clamps below need for
  // valid bounds.
  const float r = std::min({radius, fw * 0.5f, fh * 0.5f});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // Distance outside the rounded rectangle, sampled at the pixel centre.
      const float sx = static_cast<float>(x) + 0.5f, sy = static_cast<float>(y) + 0.5f;
      // The nearest point of the inner rectangle, r in from each side. With r 10, the corner pixel
      // at (0.5, 0.5) is 13.4 from (10, 10), so 3.4 outside, while a pixel in the middle of an
      // edge is 9.5 away and inside.
      const float cx = std::clamp(sx, r, fw - r);
      const float cy = std::clamp(sy, r, fh - r);
      // A plain square root: hypot guards against an overflow no sprite size comes near.
      const float d = std::sqrt((sx - cx) * (sx - cx) + (sy - cy) * (sy - cy)) - r;
      // A ramp one pixel wide gives a smooth edge: a pixel centre right on the outline gets half
      // cover, alpha 128.
      const float cover = std::clamp(0.5f - d, 0.0f, 1.0f);
      px[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 4 +
         3] = static_cast<std::uint8_t>(std::lround(cover * 255));
    }
  return MakeSprite(width, height, std::move(px));
}
} // namespace

std::shared_ptr<const UiSprite> UiSprite::FromPixels(int width, int height, std::vector<std::uint8_t> rgba) {
  return MakeSprite(width, height, std::move(rgba));
}

std::shared_ptr<const UiSprite> UiSprite::RoundedRect(int width, int height, int radius) {
  // The corners as the box would have them, on a square just big enough for four of them
  // and a middle that is wholly inside.
  const float r = std::clamp(static_cast<float>(radius), 0.0f,
                             static_cast<float>(std::max(std::min(width, height), 0)) * 0.5f);
  // The sprite's size depends on the corner alone. A 560 by 124 box with radius 62 gets a square
  // of 128 with a border of 63, which leaves a middle 2 pixels wide to stretch.
  const int corner = static_cast<int>(std::ceil(r));
  const int side = 2 * corner + 4;
  auto sprite = ShapeSprite(side, side, r);
  sprite->border = corner + 1;
  return sprite;
}

std::shared_ptr<const UiSprite> UiSprite::Circle(int diameter) {
  return ShapeSprite(diameter, diameter, static_cast<float>(diameter) * 0.5f);
}

// ---- Graphics ----------------------------------------------------------------------------

namespace {
// Game time or real time; a fade must be read on the clock it was started on, which is why
// fadeRealTime_ is kept.
double FadeClock(bool realTime) {
  const TimeState& t = Runtime::Current().time();
  return realTime ? t.unscaledTime : t.time;
}
} // namespace

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  const float target = std::clamp(alpha, 0.0f, 1.0f);
  // Read before the fields below change, as fadeAlpha depends on them. A fade that interrupts
  // another so starts from the alpha on screen, without a jump.
  const float now = fadeAlpha();
  fadeRealTime_ = ignoreTimeScale;
  fadeStart_ = FadeClock(ignoreTimeScale);
  // With no duration, or on an object that is not active, the target applies at once; a duration
  // of 0 marks that no fade is running.
  if (duration <= 0 || !gameObject().activeInHierarchy()) {
    fadeFrom_ = fadeTo_ = target;
    fadeDuration_ = 0;
    return;
  }
  fadeFrom_ = now;
  fadeTo_ = target;
  fadeDuration_ = duration;
}

// A fade from 1 to 0 over 2 seconds gives 0.75 after half a second. Without a runtime there is no
// clock, so the end value is returned.
float Graphic::fadeAlpha() const {
  if (fadeDuration_ <= 0 || !Runtime::HasCurrent()) return fadeTo_;
  const double t = (FadeClock(fadeRealTime_) - fadeStart_) / fadeDuration_;
  if (t >= 1.0) return fadeTo_;
  if (t <= 0.0) return fadeFrom_;
  return fadeFrom_ + (fadeTo_ - fadeFrom_) * static_cast<float>(t);
}

// ---- Text --------------------------------------------------------------------------------

char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  // i must be inside s. Every call moves it on by at least one byte, so a loop over damaged text
  // still ends.
  const auto b = static_cast<unsigned char>(s[i++]);
  if (b < 0x80) return b;
  // The first byte tells how many follow. A stray following byte (0x80 to 0xBF) becomes the
  // replacement character.
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
  if (extra < 0) return 0xFFFD;
  // Keeps the first byte's own bits: 5, 4 or 3 of them for 1, 2 or 3 bytes to follow. C3 A9 gives
  // 3, then 3 x 64 + 41 = 233, an e with an acute accent.
  char32_t cp = b & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that does not belong is not consumed, so the next call reads it as the start of a
    // character.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  }
  return cp;
}

float UiTextMetrics::TextWidth(std::string_view utf8, float pixelSize, bool bold) const {
  // Average advances of DejaVu Sans in ems, by kind of character.
  float ems = 0;
  // No step in the loop header: DecodeUtf8 moves i.
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t c = DecodeUtf8(utf8, i);
    if (c == U' ')
      ems += 0.318f;
    else if (c >= U'0' && c <= U'9')
      ems += 0.636f;
    else if (c >= U'A' && c <= U'Z')
      ems += 0.70f;
    else if (c >= U'a' && c <= U'z')
      ems += 0.58f;
    else
      ems += 0.60f;
  }
  // "AD" at 36 in bold is 1.4 ems, so 1.4 x 36 x 1.1 = 55.4 wide.
  return ems * pixelSize * (bold ? 1.1f : 1.0f);
}

float UiTextMetrics::LineHeight(float pixelSize, bool /*bold*/) const { return pixelSize * 1.164f; }

// The result is a view of this object's own strings, so it must not be kept across a change of
// text. The upper-case copy is remade when the text differs from the one it came from; only a to z
// change, accented letters stay.
std::string_view Text::shownText() const {
  if (!upperCase) return text_;
  if (shownOf_ != text_) {
    shownOf_ = text_;
    shown_ = text_;
    for (char& ch : shown_)
      if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return shown_;
}

int Text::FittedFontSize(Vec2 rectSize, const UiTextMetrics& metrics) const {
  if (!resizeTextForBestFit) return fontSize;
  // What a fitted size depends on, compared before searching again. The text is not in the key, so
  // a change of text has to clear fit_.valid. Metrics are compared by address.
  const FitCache key{true,      rectSize,           resizeTextMinSize, resizeTextMaxSize,
                     fontStyle, horizontalOverflow, lineSpacing,       &metrics,
                     0};
  if (fit_.valid && fit_.rect == key.rect && fit_.minSize == key.minSize && fit_.maxSize == key.maxSize &&
      fit_.style == key.style && fit_.wrap == key.wrap && fit_.lineSpacing == key.lineSpacing &&
      fit_.metrics == key.metrics)
    return fit_.size;
  fit_ = key;
  fit_.size = searchFit(rectSize, metrics);
  return fit_.size;
}

// Finds the largest size from the least to the greatest allowed at which the text fits, by halving
// the range; this takes it that below a size that fits, smaller ones fit too.
int Text::searchFit(Vec2 rectSize, const UiTextMetrics& metrics) const {
  const bool bold = fontStyle == FontStyle::Bold;
  const bool wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  auto fits = [&](int size) {
    const float px = static_cast<float>(size);
    int lines = 0;
    bool wide = false;
    // A width of 0 means no wrapping. An unwrapped line wider than the box still fails the size,
    // as does a single word too long for a wrapped one.
    ForEachTextLine(shownText(), wrap ? rectSize.x : 0.0f, px, bold, metrics, [&](std::string_view line) {
      ++lines;
      if (metrics.TextWidth(line, px, bold) > rectSize.x + 0.01f) wide = true;
    });
    // The first line counts in full and each further one by the line spacing: 3 lines of 10 at 1.2
    // take 34.
    const float height = metrics.LineHeight(px, bold) * (1.0f + static_cast<float>(lines - 1) * lineSpacing);
    return !wide && height <= rectSize.y + 0.01f;
  };
  int lo = std::max(1, resizeTextMinSize), hi = std::max(lo, resizeTextMaxSize);
  // Even the least size is too big: it is used all the same, and the text overflows.
  if (!fits(lo)) return lo;
  while (lo < hi) {
    // Rounded up so the range always shrinks: with 20 and 21 left it tries 21, where rounding down
    // would try 20 for ever.
    const int mid = (lo + hi + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

// ---- Controls ----------------------------------------------------------------------------

namespace {
// The number comes separately, so a slider can send its value in place of the one stored in the
// call.
void Call(const UiCall& call, int number) {
  Component* target = call.target.get();
  if (!target) {
    Log::Warning(Str("UI call ", call.op, ": its target is gone"));
    return;
  }
  if (!target->CallOp(call.op, OpArg{call.text, number}))
    Log::Warning(Str("UI call: ", target->typeName(), " on ", target->name(), " has no operation ", call.op));
}
} // namespace

void InvokeUiCall(const UiCall& call) { Call(call, call.number); }

void InvokeUiCalls(const std::vector<UiCall>& calls) {
  const std::size_t n = calls.size();
  // The count is taken first and the size checked again at each step: calls added by a listener
  // wait for the next time, and a list that got shorter ends the loop early.
  for (std::size_t i = 0; i < n && i < calls.size(); ++i)
    InvokeUiCall(calls[i]);
}

// One enabled group with interactable off, on this object or on any parent, is enough to block the
// control.
bool Selectable::IsInteractable() const {
  if (!interactable_ || !isActiveAndEnabled()) return false;
  for (const GameObject* o = &gameObject(); o; o = o->parentObject()) {
    const CanvasGroup* g = o->GetComponent<CanvasGroup>();
    if (g && g->enabled() && !g->interactable) return false;
  }
  return true;
}

void Selectable::applyState(State s) {
  state_ = s;
  Graphic* g = targetGraphic.get();
  // Without a chosen graphic the one on the control's own object is tinted. The state is already
  // stored, so a control with no graphic still keeps it.
  if (!g) g = GetComponent<Graphic>();
  if (!g) return;
  switch (s) {
  case State::Normal: g->tint(colors.normalColor); break;
  case State::Highlighted: g->tint(colors.highlightedColor); break;
  case State::Pressed: g->tint(colors.pressedColor); break;
  case State::Disabled: g->tint(colors.disabledColor); break;
  }
}

void Button::AddListener(Component& target, std::string_view op, std::string_view text) {
  // Calls run in the order they were added, and one added twice runs twice.
  onClick.push_back({Handle<Component>(target), std::string(op), std::string(text), 0});
}

std::string_view Button::controlName() const {
  // The text of the first call names the control, so the sheet's "ConfirmBtn" goes by "Confirm";
  // without such a text the object's name is used.
  if (!onClick.empty() && !onClick.front().text.empty()) return onClick.front().text;
  return gameObject().name();
}

void Button::Press() { InvokeUiCalls(onClick); }

void Slider::minValue(float v) {
  // The value is then set again, which pulls it into the new range and tells the listeners if it
  // moved. The other range setters do the same.
  min_ = v;
  set(value_, true);
}

void Slider::maxValue(float v) {
  max_ = v;
  set(value_, true);
}

void Slider::wholeNumbers(bool on) {
  whole_ = on;
  set(value_, true);
}

void Slider::value(float v) { set(v, true); }

float Slider::normalizedValue() const {
  // A range without length would divide by zero; the slider then stands at its start.
  if (max_ == min_) return 0.0f;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::set(float v, bool notify) {
  // The ends may be given in reverse, but clamp needs them in order. normalizedValue still runs
  // from min_ to max_, so a range of 10 to 0 reads 10 as the start.
  const float lo = std::min(min_, max_), hi = std::max(min_, max_);
  if (!std::isfinite(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (whole_) v = std::round(v);
  const bool changed = v != value_;
  value_ = v;
  // Done even when the value stays the same, because a new range moves the fill and the handle
  // too, and before the listeners run, so they find the slider up to date.
  updateVisuals();
  if (!changed || !notify) return;
  // Listeners get the nearest whole number: 0.4 arrives as 0, so one that needs the fraction must
  // read the slider's value.
  const int number = static_cast<int>(std::lround(value_));
  const std::size_t n = onValueChanged.size();
  for (std::size_t i = 0; i < n && i < onValueChanged.size(); ++i)
    Call(onValueChanged[i], number);
}

void Slider::updateVisuals() {
  const float t = normalizedValue();
  if (RectTransform* fill = fillRect.get()) {
    fill->anchorMin.x = 0.0f;
    fill->anchorMax.x = t;
  }
  // Both anchors go to one point, so the handle moves along the slider and keeps its own width.
  if (RectTransform* handle = handleRect.get()) handle->anchorMin.x = handle->anchorMax.x = t;
}

} // namespace tl
