/*
 * Lays canvas trees out in window pixels, turns the pointer into presses, clicks and slider moves,
 * and records what the painter draws. The object trees are flattened into arrays that are rebuilt
 * when the hierarchy or the canvas list changes. A walk over them works out each active element's
 * node from its parent's and hands it to a visitor; hit tests, rectangle lookups and recording are
 * all such visitors. Canvases must be sorted before a walk, because visiting order is drawing
 * order and the last match counts as the top one. The pointer step leaves behind the pressed and
 * hovered controls, from which recording picks the state colours.
 */
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

namespace tl {

// Where one element lies: its own rectangle in its parent's frame (what its children
// are laid out in), the map from that frame to canvas units (p * scale + offset), and
// what the groups above it say.
struct UiNode {
  UiRect local;
  Vec2 scale{1.0f, 1.0f};
  Vec2 offset{0.0f, 0.0f};
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  UiRect window; // window pixels, origin top left
};

namespace {

using Node = UiNode;

struct Surface {
  int width, height;
  float scale;
  bool wide;
  // Canvas y grows upwards and window y downwards, so the canvas top edge becomes the window y.
  // With height 720 and scale 2, a rectangle at y 10 and 50 high lands at 720 - 60 * 2 = 600 and
  // is 100 pixels high.
  UiRect toWindow(const UiRect& canvas) const {
    return {canvas.x * scale, static_cast<float>(height) - (canvas.y + canvas.h) * scale, canvas.w * scale,
            canvas.h * scale};
  }
};

// A canvas below another enabled one is already part of that one's flattened tree; walking it as a
// root too would visit its elements twice. A disabled canvas above does not count.
bool HasCanvasAbove(const GameObject& o) {
  for (const GameObject* p = o.parentObject(); p; p = p->parentObject())
    if (const Canvas* c = p->GetComponent<Canvas>(); c && c->enabled()) return true;
  return false;
}

// The element's node under its parent's (a canvas root's own node starts from the root).
Node Place(const GameObject& o, const RectTransform* rt, const CanvasGroup* g, const Node& parent, bool root,
           const Surface& surface) {
  Node n = parent;
  n.local = rt ? rt->LocalRect(parent.local, surface.wide) : parent.local;
  if (!root) {
    const Vec3 ls = o.transform().localScale();
    const float fit = rt ? rt->FitScale(n.local, parent.local, surface.wide) : 1.0f;
    const Vec2 s{ls.x * fit, ls.y * fit};
    const Vec2 pv = !rt ? Vec2(0.5f, 0.5f) : surface.wide && rt->wide ? rt->wide->pivot : rt->pivot;
    const Vec2 pivotAt{n.local.x + n.local.w * pv.x, n.local.y + n.local.h * pv.y};
    // Scale about the pivot, then the parent's map.
    n.offset = pivotAt * (Vec2(1.0f, 1.0f) - s) * parent.scale + parent.offset;
    n.scale = s * parent.scale;
  }
  float x0 = n.local.x * n.scale.x + n.offset.x, x1 = (n.local.x + n.local.w) * n.scale.x + n.offset.x;
  float y0 = n.local.y * n.scale.y + n.offset.y, y1 = (n.local.y + n.local.h) * n.scale.y + n.offset.y;
  // A negative scale mirrors the element and swaps its edges; the window rectangle needs a
  // positive size for the hit tests and the drawing.
  if (x1 < x0) std::swap(x0, x1);
  if (y1 < y0) std::swap(y0, y1);
  n.window = surface.toWindow({x0, y0, x1 - x0, y1 - y0});
  // The node began as a copy of the parent's, so alphas multiply down the tree and a flag switched
  // off above cannot be switched on again below.
  if (g && g->enabled()) {
    n.alpha *= g->alpha();
    n.interactable = n.interactable && g->interactable;
    n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
  }
  return n;
}

bool Drawable(const Graphic& g) { return g.enabled() && !g.destroyed(); }

// A hit on a label or picture inside a control counts as a hit on that control.
Selectable* SelectableOf(const Graphic* g) {
  return g ? g->gameObject().GetComponentInParent<Selectable>() : nullptr;
}

} // namespace

UiSystem::UiSystem(Runtime& runtime) : runtime_(runtime) {
  canvases_.reserve(16);
  list_.items.reserve(512);
  tinted_.reserve(512);
  elements_.reserve(1024);
  parts_.reserve(1024);
  builtCanvases_.reserve(16);
  canvasElements_.reserve(17);
  // A walk holds a reference to its own stack, so adding one for an inner walk must not move the
  // list; this leaves room for four nested walks.
  nodeStacks_.reserve(4);
  runtime_.controlLocator = [this](std::string_view name) { return LocateControl(name); };
  runtime_.controlNames = [this] { return VisibleControlNames(); };
}

UiSystem::~UiSystem() {
  // Both functions capture this object, so they must not outlive it.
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

// Sorts by sortingOrder, and among equals puts the canvas enabled later on top. The part before i
// is already in order, so the inner loop can stop at the first pair that needs no swap.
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

// The trees under the canvases as they stand, flattened once: a walk then reads kept
// pointers instead of searching each object's components, every frame, several times.
void UiSystem::refreshElements() const {
  bool same = builtVersion_ == GameObject::hierarchyVersion() && builtCanvases_.size() == canvases_.size();
  for (std::size_t i = 0; same && i < canvases_.size(); ++i)
    same = builtCanvases_[i] == canvases_[i].get();
  // Never under a walk that is reading the old ones.
  if (same || walkDepth_ > 0) return;
  builtVersion_ = GameObject::hierarchyVersion();
  builtCanvases_.clear();
  elements_.clear();
  parts_.clear();
  canvasElements_.clear();
  depthLevels_ = 1;
  for (const Handle<Canvas>& h : canvases_) {
    Canvas* canvas = h.get();
    builtCanvases_.push_back(canvas);
    // Pushed even for a null canvas, so that this list and builtCanvases_ keep the same indices.
    // The extra entry after the loop gives the last canvas its end.
    canvasElements_.push_back(static_cast<std::uint32_t>(elements_.size()));
    if (canvas) flatten(canvas->gameObject(), 0);
  }
  canvasElements_.push_back(static_cast<std::uint32_t>(elements_.size()));
  // Existing stacks must fit the deepest element, because walk() indexes them by depth without a
  // check.
  for (std::vector<UiNode>& stack : nodeStacks_)
    stack.resize(depthLevels_);
}

void UiSystem::flatten(GameObject& o, std::uint32_t depth) const {
  depthLevels_ = std::max<std::size_t>(depthLevels_, depth + 1);
  // The recursion below can make elements_ grow and move, which would leave e dangling, so the
  // subtree's end is written through this index instead.
  const std::size_t at = elements_.size();
  Element& e = elements_.emplace_back();
  e.object = &o;
  e.depth = depth;
  e.partsBegin = static_cast<std::uint32_t>(parts_.size());
  for (const auto& c : o.components()) {
    Component* comp = c.get();
    if (auto* rt = GameObject::As<RectTransform>(comp); rt && !e.rect) e.rect = rt;
    if (auto* g = GameObject::As<CanvasGroup>(comp); g && !e.group) e.group = g;
    Part part;
    part.graphic = dynamic_cast<Graphic*>(comp);
    part.selectable = dynamic_cast<Selectable*>(comp);
    if (!part.graphic && !part.selectable) continue;
    part.image = GameObject::As<Image>(comp);
    part.text = GameObject::As<Text>(comp);
    part.button = GameObject::As<Button>(comp);
    parts_.push_back(part);
  }
  // Closed before the children add theirs, so that an element's parts stay one unbroken range. An
  // object without graphics or selectables gets an empty range.
  e.partsEnd = static_cast<std::uint32_t>(parts_.size());
  for (GameObject* child : o.childrenList())
    flatten(*child, depth + 1);
  elements_[at].end = static_cast<std::uint32_t>(elements_.size());
}

// Every element of every root canvas, back to front, parents before children:
// visit(object, node, element) for every active one.
template <typename F> void UiSystem::walk(F& visit) const {
  refreshElements();
  const int w = runtime_.screenWidth(), h = runtime_.screenHeight();
  const Surface surface{w, h, Canvas::ScaleFor(w, h), Canvas::IsWide(w, h)};
  Node rootNode;
  rootNode.local = Canvas::RootRect(surface.width, surface.height);
  // A walk may start inside another one's visit (a button's reach asks for a raycast).
  if (walkDepth_ >= nodeStacks_.size()) nodeStacks_.emplace_back(depthLevels_);
  std::vector<UiNode>& stack = nodeStacks_[walkDepth_];
  ++walkDepth_;
  for (std::size_t i = 0; i + 1 < canvasElements_.size(); ++i) {
    Canvas* canvas = builtCanvases_[i];
    if (!canvas || !canvas->isActiveAndEnabled() || HasCanvasAbove(canvas->gameObject())) continue;
    for (std::uint32_t at = canvasElements_[i], end = canvasElements_[i + 1]; at < end;) {
      const Element& e = elements_[at];
      GameObject& o = *e.object;
      // Jumps over the whole subtree. If the root is 0, its children are 1 and 3, and 2 is below
      // 1, then element 1 has end 3, and hiding it continues the walk at 3.
      if (o.destroyed() || !o.activeSelf()) {
        at = e.end;
        continue;
      }
      const bool root = e.depth == 0;
      // A component gone since the flattening is skipped like a missing one.
      const RectTransform* rt = root || !e.rect || e.rect->destroyed() ? nullptr : e.rect;
      const CanvasGroup* g = e.group && !e.group->destroyed() ? e.group : nullptr;
      // Parents come before children, so the slot one level up still holds this element's parent.
      // Siblings overwrite each other's slot once it is no longer needed.
      stack[e.depth] = Place(o, rt, g, root ? rootNode : stack[e.depth - 1], root, surface);
      visit(o, stack[e.depth], e);
      ++at;
    }
  }
  --walkDepth_;
}

Graphic* UiSystem::Raycast(Vec2 p) const {
  sortCanvases();
  return raycast(p);
}

// Expects sorted canvases and does not sort, as it also runs inside another walk. Each later match
// replaces the earlier one, which leaves the top-most target.
Graphic* UiSystem::raycast(Vec2 p) const {
  Graphic* hit = nullptr;
  auto visit = [&](GameObject&, const Node& n, const Element& e) {
    if (!n.blocksRaycasts || !n.window.contains(p)) return;
    for (std::uint32_t i = e.partsBegin; i < e.partsEnd; ++i)
      if (Graphic* g = parts_[i].graphic; g && g->raycastTarget && Drawable(*g)) hit = g;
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
  auto visit = [&](GameObject&, const Node& n, const Element& e) {
    const Button* b = nullptr;
    for (std::uint32_t i = e.partsBegin; i < e.partsEnd && !b; ++i)
      if (parts_[i].button && !parts_[i].button->destroyed()) b = parts_[i].button;
    if (!b || !n.interactable || !n.blocksRaycasts || !b->IsInteractable()) return;
    if (n.window.w <= 0 || n.window.h <= 0) return;
    const Vec2 c = n.window.center();
    // Just the centre is tested: a button partly covered still counts while its centre is free,
    // and one covered at the centre does not. Each candidate costs a further walk.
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
    // Overwritten by later matches, so among buttons of the same name the top-most is returned.
    if (b.controlName() == name) at = c;
  });
  return at;
}

std::vector<std::string> UiSystem::VisibleControlNames() const {
  std::vector<std::string> names;
  forEachReachableButton([&](const Button& b, Vec2) { names.emplace_back(b.controlName()); });
  // Sorting brings equal names together, which unique() needs, as it removes neighbours.
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// Empty when the object is not under a walked canvas or is inactive, itself or through a parent.
std::optional<UiRect> UiSystem::WindowRect(const GameObject& object) const {
  sortCanvases();
  std::optional<UiRect> found;
  auto visit = [&](GameObject& o, const Node& n, const Element&) {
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
    // Looked up separately from the selectable, so one press can reach a control and a trigger.
    PointerTrigger* trigger = hit ? hit->gameObject().GetComponentInParent<PointerTrigger>() : nullptr;
    pressedTrigger_ = trigger && trigger->isActiveAndEnabled() ? trigger : nullptr;
    if (PointerTrigger* t = pressedTrigger_.get()) InvokeUiCalls(t->onPointerDown);
    dragSlider();
  } else if (in.pointerHeld()) {
    dragSlider();
  }
  // Not an else branch, so a press and release in the same frame pass through both blocks and
  // still click.
  if (in.pointerUp()) {
    Selectable* s = pressed_.get();
    // Cleared before the click is handed out, so a draw list recorded by a handler shows no
    // control as pressed.
    pressed_.reset();
    auto* button = dynamic_cast<Button*>(s);
    if (button && button->IsInteractable() && SelectableOf(Raycast(p)) == button) button->Press();
    PointerTrigger* t = pressedTrigger_.get();
    pressedTrigger_.reset();
    if (t) InvokeUiCalls(t->onPointerUp);
  }
  // Tested again at the end, because the handlers above may have moved, hidden or opened something
  // under the pointer.
  hovered_ = SelectableOf(Raycast(runtime_.input().pointerWindowPosition()));
}

// One walk sets every selectable's state and lists what is drawn. A state only retints a
// graphic, and a graphic may sit before its selectable in the walk, so the colours are
// worked out once every state is set.
void UiSystem::record(UiDrawList& out) {
  out.items.clear();
  out.width = runtime_.screenWidth();
  out.height = runtime_.screenHeight();
  out.scale = Canvas::ScaleFor(out.width, out.height);
  tinted_.clear();
  const bool held = runtime_.input().pointerHeld();
  Selectable* pressed = pressed_.get();
  Selectable* hovered = hovered_.get();
  const UiTextMetrics& m = metrics();
  auto visit = [&](GameObject& o, const Node& n, const Element& e) {
    for (std::uint32_t i = e.partsBegin; i < e.partsEnd; ++i) {
      Selectable* s = parts_[i].selectable;
      if (!s || s->destroyed()) continue;
      // Disabled wins over the rest. A held control dragged off goes back to Normal, and nothing
      // is highlighted while the pointer is held, so other controls do not light up during a drag.
      Selectable::State state = Selectable::State::Normal;
      if (!n.interactable || !s->IsInteractable())
        state = Selectable::State::Disabled;
      else if (s == pressed && held && s == hovered)
        state = Selectable::State::Pressed;
      else if (s == hovered && !held)
        state = Selectable::State::Highlighted;
      s->applyState(state);
    }
    // Comes after the states, because a selectable without area of its own may tint a graphic that
    // has one.
    if (n.window.w <= 0 || n.window.h <= 0) return;
    for (std::uint32_t i = e.partsBegin; i < e.partsEnd; ++i) {
      const Part& part = parts_[i];
      Graphic* g = part.graphic;
      if (!g || !Drawable(*g)) continue;
      UiDrawItem item;
      item.object = &o;
      item.rect = n.window;
      if (const Image* image = part.image) {
        item.kind = UiDrawItem::Kind::Rect;
        item.sprite = image->sprite.get();
        item.unitScale = {std::abs(n.scale.x) * out.scale, std::abs(n.scale.y) * out.scale};
      } else if (const Text* text = part.text) {
        if (text->text().empty()) continue;
        item.kind = UiDrawItem::Kind::Text;
        item.text = text->shownText();
        // The font is fitted to the unscaled box in canvas units and scaled afterwards: 24 units
        // at node scale 0.5 and 2 pixels per unit give 24 pixels.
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
      // Pushed together with the item, so that both lists share an index in the colour pass.
      tinted_.push_back({g, n.alpha});
    }
  };
  walk(visit);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < out.items.size(); ++i) {
    const Graphic& g = *tinted_[i].graphic;
    const Color base = g.color(), tint = g.tint();
    UiDrawItem& item = out.items[i];
    // Base 0.8, tint 0.5, fade 1 and group alpha 0.5 give an alpha of 0.2.
    item.color = {base.r * tint.r, base.g * tint.g, base.b * tint.b,
                  base.a * tint.a * g.fadeAlpha() * tinted_[i].alpha};
    if (item.color.a <= 0.001f) continue;
    // Visible items close up in place without losing their order. kept is never ahead of i, so no
    // unread item is overwritten, and tinted_ is still read at the old index.
    if (kept != i) out.items[kept] = item;
    ++kept;
  }
  out.items.resize(kept);
}

void UiSystem::RecordNow() {
  sortCanvases();
  record(list_);
  // The stamp lets the painter and render() share one recording, whichever asks first. Changes
  // made later in the same frame show in the next one unless RecordNow() is called again.
  recordedFrame_ = runtime_.time().frameCount;
}

const UiDrawList& UiSystem::CurrentDrawList() {
  if (recordedFrame_ != runtime_.time().frameCount) RecordNow();
  return list_;
}

void UiSystem::render() { CurrentDrawList(); }

} // namespace tl
