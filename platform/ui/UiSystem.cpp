#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace tl {
namespace {

// Where one element lies: its own rectangle in its parent's frame (what its children
// are laid out in), the map from that frame to canvas units (p * scale + offset), and
// what the groups above it say.
struct Node {
  UiRect local;
  Vec2 scale{1.0f, 1.0f};
  Vec2 offset{0.0f, 0.0f};
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  UiRect window; // window pixels, origin top left
};

struct Surface {
  int width, height;
  float scale;
  UiRect toWindow(const UiRect& canvas) const {
    return {canvas.x * scale, static_cast<float>(height) - (canvas.y + canvas.h) * scale, canvas.w * scale,
            canvas.h * scale};
  }
};

bool HasCanvasAbove(const GameObject& o) {
  for (const GameObject* p = o.parentObject(); p; p = p->parentObject())
    if (const Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return true;
  return false;
}

// Depth first, parents before children: visit(object, node) for every active element.
template <typename F>
void Walk(GameObject& o, const Node& parent, bool root, const Surface& surface, F& visit) {
  if (o.destroyed() || !o.activeSelf()) return;
  Node n = parent;
  const RectTransform* rt = root ? nullptr : o.GetComponent<RectTransform>();
  n.local = rt ? rt->LocalRect(parent.local) : parent.local;
  if (!root) {
    const Vec3 ls = o.transform().localScale();
    const Vec2 s{ls.x, ls.y};
    const Vec2 pv = rt ? rt->pivot : Vec2(0.5f, 0.5f);
    const Vec2 pivotAt{n.local.x + n.local.w * pv.x, n.local.y + n.local.h * pv.y};
    // Scale about the pivot, then the parent's map.
    n.offset = pivotAt * (Vec2(1.0f, 1.0f) - s) * parent.scale + parent.offset;
    n.scale = s * parent.scale;
  }
  float x0 = n.local.x * n.scale.x + n.offset.x, x1 = (n.local.x + n.local.w) * n.scale.x + n.offset.x;
  float y0 = n.local.y * n.scale.y + n.offset.y, y1 = (n.local.y + n.local.h) * n.scale.y + n.offset.y;
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  n.window = surface.toWindow({x0, y0, x1 - x0, y1 - y0});
  if (const CanvasGroup* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
    n.alpha *= g->alpha();
    n.interactable = n.interactable && g->interactable;
    n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
  }
  visit(o, n);
  const auto& kids = o.childrenList();
  // By index: a visit may run a handler that adds children, and the list may move.
  for (std::size_t i = 0; i < kids.size(); ++i) // NOLINT(modernize-loop-convert)
    Walk(*kids[i], n, false, surface, visit);
}

bool Drawable(const Graphic& g) { return g.enabled() && !g.destroyed(); }

Selectable* SelectableOf(const Graphic* g) {
  return g ? g->gameObject().GetComponentInParent<Selectable>() : nullptr;
}

} // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
  canvases_.reserve(16);
  list_.items.reserve(512);
  runtime_.controlLocator = [this](std::string_view name) { return LocateControl(name); };
  runtime_.controlNames = [this] { return VisibleControlNames(); };
}

UiSystem::~UiSystem() {
  runtime_.controlLocator = nullptr;
  runtime_.controlNames = nullptr;
}

UiSystem& UiSystem::Get() { return Runtime::Current().Module<UiSystem>(); }

void UiSystem::add(Canvas& canvas) {
  for (const auto& h : canvases_)
    if (h.get() == &canvas) return;
  canvases_.push_back(Handle<Canvas>(canvas));
}

void UiSystem::remove(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Handle<Canvas>& h) { return !h || h.get() == &canvas; });
}

void UiSystem::sortCanvases() const {
  std::erase_if(canvases_, [](const Handle<Canvas>& h) { return !h; });
  // Insertion sort: a handful of canvases, and no scratch memory.
  for (std::size_t i = 1; i < canvases_.size(); ++i)
    for (std::size_t j = i; j > 0; --j) {
      const Canvas& a = *canvases_[j - 1];
      const Canvas& b = *canvases_[j];
      const bool after = a.sortingOrder > b.sortingOrder ||
                         (a.sortingOrder == b.sortingOrder && a.enableSequence() > b.enableSequence());
      if (!after) break;
      std::swap(canvases_[j - 1], canvases_[j]);
    }
}

// Every element of every root canvas, back to front.
template <typename F> void UiSystem::walk(F& visit) const {
  const Surface surface{runtime_.screenWidth(), runtime_.screenHeight(),
                        Canvas::ScaleFor(runtime_.screenWidth(), runtime_.screenHeight())};
  Node rootNode;
  rootNode.local = Canvas::RootRect(surface.width, surface.height);
  // By index, as above: a handler may wake a new canvas during the walk.
  for (std::size_t i = 0; i < canvases_.size(); ++i) { // NOLINT(modernize-loop-convert)
    Canvas* canvas = canvases_[i].get();
    if (!canvas || !canvas->isActiveAndEnabled() || HasCanvasAbove(canvas->gameObject())) continue;
    Walk(canvas->gameObject(), rootNode, true, surface, visit);
  }
}

Graphic* UiSystem::Raycast(Vec2 p) const {
  sortCanvases();
  return raycast(p);
}

Graphic* UiSystem::raycast(Vec2 p) const {
  Graphic* hit = nullptr;
  auto visit = [&](GameObject& o, const Node& n) {
    if (!n.blocksRaycasts || !n.window.contains(p)) return;
    for (const auto& c : o.components())
      if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->raycastTarget && Drawable(*g)) hit = g;
  };
  walk(visit);
  return hit;
}

bool UiSystem::IsPointerOverUi() const {
  return Raycast(runtime_.input().pointerWindowPosition()) != nullptr;
}

// Every button a player's tap reaches now, with the point that reaches it.
template <typename F> void UiSystem::forEachReachableButton(F&& found) const {
  sortCanvases();
  const float w = static_cast<float>(runtime_.screenWidth()), h = static_cast<float>(runtime_.screenHeight());
  auto visit = [&](GameObject& o, const Node& n) {
    const Button* b = o.GetComponent<Button>();
    if (!b || !n.interactable || !n.blocksRaycasts || !b->IsInteractable()) return;
    if (n.window.w <= 0 || n.window.h <= 0) return;
    const Vec2 c = n.window.center();
    if (c.x < 0 || c.y < 0 || c.x > w || c.y > h) return;
    // Only where a player's tap would reach it: nothing drawn over it takes the tap.
    if (SelectableOf(raycast(c)) != b) return;
    found(*b, c);
  };
  walk(visit);
}

std::optional<Vec2> UiSystem::LocateControl(std::string_view name) const {
  std::optional<Vec2> at;
  forEachReachableButton([&](const Button& b, Vec2 c) {
    if (b.controlName() == name) at = c;
  });
  return at;
}

std::vector<std::string> UiSystem::VisibleControlNames() const {
  std::vector<std::string> names;
  forEachReachableButton([&](const Button& b, Vec2) { names.emplace_back(b.controlName()); });
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

std::optional<UiRect> UiSystem::WindowRect(const GameObject& object) const {
  sortCanvases();
  std::optional<UiRect> found;
  auto visit = [&](GameObject& o, const Node& n) {
    if (&o == &object) found = n.window;
  };
  walk(visit);
  return found;
}

void UiSystem::afterUpdate() {
  sortCanvases();
  const InputState& in = runtime_.input();
  const Vec2 p = in.pointerWindowPosition();
  auto dragSlider = [&]() {
    auto* slider = dynamic_cast<Slider*>(pressed_.get());
    if (!slider || !slider->IsInteractable()) return;
    if (const auto r = WindowRect(slider->gameObject()); r && r->w > 0)
      slider->normalizedValue((p.x - r->x) / r->w);
  };
  if (in.pointerDown()) {
    Graphic* hit = Raycast(p);
    Selectable* s = SelectableOf(hit);
    pressed_ = s && s->IsInteractable() ? s : nullptr;
    PointerTrigger* trigger = hit ? hit->gameObject().GetComponentInParent<PointerTrigger>() : nullptr;
    pressedTrigger_ = trigger && trigger->isActiveAndEnabled() ? trigger : nullptr;
    if (PointerTrigger* t = pressedTrigger_.get()) InvokeUiCalls(t->onPointerDown);
    dragSlider();
  } else if (in.pointerHeld()) {
    dragSlider();
  }
  if (in.pointerUp()) {
    Selectable* s = pressed_.get();
    pressed_.reset();
    auto* button = dynamic_cast<Button*>(s);
    if (button && button->IsInteractable() && SelectableOf(Raycast(p)) == button) button->Press();
    PointerTrigger* t = pressedTrigger_.get();
    pressedTrigger_.reset();
    if (t) InvokeUiCalls(t->onPointerUp);
  }
  hovered_ = SelectableOf(Raycast(runtime_.input().pointerWindowPosition()));
}

void UiSystem::updateStates() {
  const bool held = runtime_.input().pointerHeld();
  Selectable* pressed = pressed_.get();
  Selectable* hovered = hovered_.get();
  auto visit = [&](GameObject& o, const Node& n) {
    for (const auto& c : o.components()) {
      auto* s = dynamic_cast<Selectable*>(c.get());
      if (!s || s->destroyed()) continue;
      Selectable::State state = Selectable::State::Normal;
      if (!n.interactable || !s->IsInteractable())
        state = Selectable::State::Disabled;
      else if (s == pressed && held && s == hovered)
        state = Selectable::State::Pressed;
      else if (s == hovered && !held)
        state = Selectable::State::Highlighted;
      s->applyState(state);
    }
  };
  walk(visit);
}

void UiSystem::record(UiDrawList& out) const {
  out.items.clear();
  out.width = runtime_.screenWidth();
  out.height = runtime_.screenHeight();
  out.scale = Canvas::ScaleFor(out.width, out.height);
  const UiTextMetrics& m = metrics();
  auto visit = [&](GameObject& o, const Node& n) {
    if (n.window.w <= 0 || n.window.h <= 0) return;
    for (const auto& c : o.components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !Drawable(*g)) continue;
      const Color base = g->color(), tint = g->tint();
      UiDrawItem item;
      item.object = &o;
      item.rect = n.window;
      item.color = {base.r * tint.r, base.g * tint.g, base.b * tint.b,
                    base.a * tint.a * g->fadeAlpha() * n.alpha};
      if (item.color.a <= 0.001f) continue;
      if (const auto* image = dynamic_cast<const Image*>(g)) {
        item.kind = UiDrawItem::Kind::Rect;
        item.sprite = image->sprite.get();
        item.unitScale = {std::abs(n.scale.x) * out.scale, std::abs(n.scale.y) * out.scale};
      } else if (const auto* text = dynamic_cast<const Text*>(g)) {
        if (text->text().empty()) continue;
        item.kind = UiDrawItem::Kind::Text;
        item.text = text->shownText();
        const int units = text->FittedFontSize({n.local.w, n.local.h}, m);
        item.pixelSize = static_cast<float>(units) * std::abs(n.scale.y) * out.scale;
        item.alignment = text->alignment;
        item.bold = text->fontStyle == FontStyle::Bold;
        item.wrap = text->horizontalOverflow == HorizontalWrapMode::Wrap;
        item.clipVertical = text->verticalOverflow == VerticalWrapMode::Truncate;
        item.lineSpacing = text->lineSpacing;
      } else {
        continue;
      }
      out.items.push_back(item);
    }
  };
  walk(visit);
}

void UiSystem::RecordNow() {
  sortCanvases();
  updateStates();
  record(list_);
  recordedFrame_ = runtime_.time().frameCount;
}

const UiDrawList& UiSystem::CurrentDrawList() {
  if (recordedFrame_ != runtime_.time().frameCount) RecordNow();
  return list_;
}

void UiSystem::render() { CurrentDrawList(); }

} // namespace tl
