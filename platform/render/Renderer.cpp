#include "platform/render/Renderer.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include <glm/gtc/matrix_access.hpp>

#include "platform/core/Log.h"

namespace tl {

bool InFrustum(const Mat4& viewProjection, const Mat4& model) {
  // The box in clip space: its centre and half axes, column by column.
  const Vec4 centre = viewProjection * model[3];
  const Vec4 half[3] = {viewProjection * (model[0] * 0.5f), viewProjection * (model[1] * 0.5f),
                        viewProjection * (model[2] * 0.5f)};
  // Outside when all eight corners lie beyond one and the same clip plane: the corner
  // nearest the inside of a plane is the centre plus each half axis turned towards it, so
  // one sum per plane stands for the eight corners.
  const auto beyond = [&](auto side) {
    return side(centre) + std::abs(side(half[0])) + std::abs(side(half[1])) + std::abs(side(half[2])) < 0.0f;
  };
  return !(
      beyond([](const Vec4& v) { return v.x + v.w; }) || beyond([](const Vec4& v) { return v.w - v.x; }) ||
      beyond([](const Vec4& v) { return v.y + v.w; }) || beyond([](const Vec4& v) { return v.w - v.y; }) ||
      beyond([](const Vec4& v) { return v.z + v.w; }) || beyond([](const Vec4& v) { return v.w - v.z; }));
}

namespace {

// The six clip planes of a view in world space, each scaled to a unit normal, so a plane's
// value at a point is its distance inside; none when a plane has no direction.
struct ViewPlanes {
  Vec4 plane[6];
  // The largest plane offset: it sizes the rounding margin of every plane's test.
  float widest = 0.0f;
  bool usable = false;
  explicit ViewPlanes(const Mat4& m) {
    const Vec4 row[4] = {glm::row(m, 0), glm::row(m, 1), glm::row(m, 2), glm::row(m, 3)};
    const Vec4 raw[6] = {row[3] + row[0], row[3] - row[0], row[3] + row[1],
                         row[3] - row[1], row[3] + row[2], row[3] - row[2]};
    usable = true;
    for (int k = 0; k < 6; ++k) {
      const float len = glm::length(Vec3(raw[k]));
      if (!(len > 1e-12f)) usable = false;
      plane[k] = usable ? raw[k] / len : Vec4(0.0f);
      widest = std::max(widest, std::abs(plane[k].w));
    }
  }
};

// A sphere around the unit box under an affine model matrix; -1 for any other matrix.
float BoundingRadius(const Mat4& model) {
  if (model[0].w != 0.0f || model[1].w != 0.0f || model[2].w != 0.0f || model[3].w != 1.0f) return -1.0f;
  return 0.5f * (glm::length(Vec3(model[0])) + glm::length(Vec3(model[1])) + glm::length(Vec3(model[2])));
}

// 1 when the sphere lies inside every plane, -1 when wholly beyond one, 0 when it crosses
// one: only then does the box itself need testing. The margin is far wider than the
// rounding of either test, so the two never disagree.
int SphereSide(const ViewPlanes& planes, const Vec3& centre, float radius) {
  if (!planes.usable || radius < 0.0f) return 0;
  const float size = std::abs(centre.x) + std::abs(centre.y) + std::abs(centre.z) + radius;
  const float reach = radius + 1e-5f * (size + planes.widest) + 1e-6f;
  int side = 1;
  for (const Vec4& p : planes.plane) {
    const float d = glm::dot(Vec3(p), centre) + p.w;
    if (d < -reach) return -1;
    if (d <= reach) side = 0;
  }
  return side;
}

} // namespace

Renderer::Renderer(Runtime& runtime) : runtime_(runtime), backend_(std::make_unique<NullRenderBackend>()) {
  on_.items.reserve(1024);
  shown_.items.reserve(1024);
  cameras_.reserve(8);
  order_.reserve(8);
  lastOrder_.reserve(8);
  inView_.reserve(1024);
  items_.reserve(1024);
  keys_.reserve(1024);
  batches_.reserve(128);
  globals_.reserve(16);
}

Renderer::~Renderer() {
  // Objects normally go first; any left behind must not call back into a dead module.
  // (The runtime destroys scenes before modules, so this is a guard only.)
}

void Renderer::setBackend(std::unique_ptr<RenderBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<NullRenderBackend>();
}

void Renderer::setGlobal(std::string_view name, const Vec4& value) {
  for (Global& g : globals_)
    if (g.name == name) {
      g.value = value;
      return;
    }
  globals_.push_back({std::string(name), value});
}

Vec4 Renderer::global(std::string_view name) const {
  for (const Global& g : globals_)
    if (g.name == name) return g.value;
  return Vec4(0.0f);
}

void Renderer::RequestScreenshot(std::string path, int scale) {
  screenshots_.push_back({std::move(path), std::clamp(scale, 1, 8)});
}

void Renderer::AddOverlayDrawer(OverlayDrawer& drawer) {
  if (std::find(drawers_.begin(), drawers_.end(), &drawer) == drawers_.end()) drawers_.push_back(&drawer);
}

void Renderer::RemoveOverlayDrawer(OverlayDrawer& drawer) {
  // Drawers may leave while the overlay runs: the slot empties, the list closes later.
  for (auto& d : drawers_)
    if (d == &drawer) d = nullptr;
}

void Renderer::RendererList::insert(MeshRenderer& r) {
  const auto less = [](const MeshRenderer* a, const MeshRenderer* b) { return a->renderSeq < b->renderSeq; };
  auto at = std::lower_bound(items.begin(), items.end(), &r, less);
  if (at != items.end() && *at == &r) return;
  if (running && static_cast<std::size_t>(at - items.begin()) < next) ++next;
  items.insert(at, &r);
}

void Renderer::RendererList::erase(MeshRenderer& r) {
  const auto less = [](const MeshRenderer* a, const MeshRenderer* b) { return a->renderSeq < b->renderSeq; };
  auto at = std::lower_bound(items.begin(), items.end(), &r, less);
  if (at == items.end() || *at != &r) return;
  if (running && static_cast<std::size_t>(at - items.begin()) < next) --next;
  items.erase(at);
}

void Renderer::switched(MeshRenderer& r, bool on) {
  if (on)
    on_.insert(r);
  else
    on_.erase(r);
}

void Renderer::remove(MeshRenderer& r) {
  on_.erase(r);
  shown_.erase(r);
  for (auto& p : inView_)
    if (p == &r) p = nullptr;
  for (auto& order : lastOrder_)
    for (auto& p : order)
      if (p == &r) p = nullptr;
}

void Renderer::remove(Camera& c) {
  for (auto& p : cameras_)
    if (p == &c) {
      p = nullptr;
      holes_ = true;
    }
  for (auto& p : order_)
    if (p == &c) p = nullptr;
}

void Renderer::compact() {
  if (!holes_) return;
  std::erase(cameras_, nullptr);
  std::erase(drawers_, nullptr);
  holes_ = false;
}

void Renderer::dispatch(GameObject& object, bool visible) {
  const auto& comps = object.components();
  const std::size_t n = comps.size();
  for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
    Component& c = *comps[i];
    if (!c.isActiveAndEnabled()) continue;
    if (visible)
      c.OnBecameVisible();
    else
      c.OnBecameInvisible();
  }
}

namespace {
template <typename Hook> void CallOnObject(GameObject& object, Hook hook) {
  const auto& comps = object.components();
  const std::size_t n = comps.size();
  for (std::size_t i = 0; i < n && i < comps.size(); ++i) {
    Component& c = *comps[i];
    if (c.isActiveAndEnabled()) hook(c);
  }
}

bool Transparent(const Color& c) { return c.a < 0.999f; }

// The parts of a draw-order key (Renderer::SortKey).
constexpr std::uint64_t kSeeThrough = std::uint64_t{1} << 63;
constexpr std::uint64_t kTextureIdMask = (std::uint64_t{1} << 54) - 1;
// A sorting order as 32 bits that compare as the ints do.
std::uint64_t OrderBits(int order) {
  return static_cast<std::uint64_t>(static_cast<std::uint32_t>(order) ^ 0x80000000u);
}
// 31 bits that grow as the squared distance shrinks: a non-negative float's bits grow with it.
std::uint64_t FarFirst(float squaredDistance) {
  const std::uint32_t bits = std::bit_cast<std::uint32_t>(std::max(squaredDistance, 0.0f)) & 0x7FFFFFFFu;
  return 0x7FFFFFFFu - bits;
}
} // namespace

void Renderer::render() {
  compact();
  const long long frame = runtime_.time().frameCount;
  stats_ = RenderStats{0, 0, 0, 0, stats_.frames + 1};

  order_.clear();
  for (Camera* c : cameras_)
    if (c && c->isActiveAndEnabled()) order_.push_back(c);
  // Insertion sort: stable, in place, and there are only ever a few cameras.
  for (std::size_t i = 1; i < order_.size(); ++i)
    for (std::size_t j = i; j > 0 && order_[j]->depth < order_[j - 1]->depth; --j)
      std::swap(order_[j], order_[j - 1]);

  BloomDesc bloom;
  for (Camera* c : order_)
    if (Bloom* b = c->GetComponent<Bloom>(); b && b->isActiveAndEnabled()) {
      bloom = {true, b->threshold, b->intensity, b->blurPasses};
      break;
    }

  const int w = runtime_.screenWidth(), h = runtime_.screenHeight();
  backend_->BeginFrame(w, h, bloom);
  backend_->overlay().setSize(w, h);

  for (std::size_t i = 0; i < order_.size(); ++i)
    if (Camera* c = order_[i]) renderCamera(*c, static_cast<int>(i));

  // Whatever no camera held this frame has left every view.
  shown_.running = true;
  for (shown_.next = 0; shown_.next < shown_.items.size();) {
    MeshRenderer* r = shown_.items[shown_.next];
    if (r->seenFrame == frame) {
      ++shown_.next;
      continue;
    }
    r->visibleFlag(false);
    shown_.erase(*r);
    // An object switched off or destroyed hears nothing; it starts unseen when it comes back.
    if (!r->destroyed() && r->gameObject().activeInHierarchy()) dispatch(r->gameObject(), false);
  }
  shown_.running = false;

  Render2D& overlay = backend_->overlay();
  const std::size_t d = drawers_.size();
  for (std::size_t i = 0; i < d && i < drawers_.size(); ++i)
    if (OverlayDrawer* drawer = drawers_[i]) drawer->DrawOverlay(overlay);

  screenshotsWritten_ += backend_->EndFrame(screenshots_);
  screenshots_.clear();
}

void Renderer::addKey(MeshRenderer& r, std::size_t& count, const Vec3& cameraPosition) {
  r.keyMark = viewMark_;
  // A hook may have switched it off since the test.
  if (!r.isActiveAndEnabled()) return;
  const Material& m = *r.sharedMaterial();
  SortKey& k = keys_[count++];
  k.group = 0;
  if (Transparent(r.drawColor())) {
    const Vec3 d = Vec3(r.transform().localToWorld()[3]) - cameraPosition;
    k.group = kSeeThrough | OrderBits(r.sortingOrder) << 31 | FarFirst(glm::dot(d, d));
  }
  const Texture* texture = m.mainTexture.get();
  k.batch = static_cast<std::uint64_t>(r.mesh) << 56 | (texture ? texture->id() & kTextureIdMask : 0) << 2 |
            static_cast<std::uint64_t>(!m.lit) << 1 | static_cast<std::uint64_t>(!m.fogged);
  k.serial = r.gameObject().serial();
  k.renderer = &r;
}

void Renderer::renderCamera(Camera& camera, int viewIndex) {
  GameObject& object = camera.gameObject();
  CallOnObject(object, [](Component& c) { c.OnPreCull(); });
  if (camera.destroyed() || !camera.isActiveAndEnabled()) return;
  ++stats_.cameras;

  const long long frame = runtime_.time().frameCount;
  const Mat4 cull = camera.cullingMatrix();
  const ViewPlanes planes(cull);
  inView_.clear();
  ++viewMark_;
  // Renderers made by the hooks below wait for the next view.
  const std::uint64_t newest = renderSeq_;
  on_.running = true;
  for (on_.next = 0; on_.next < on_.items.size();) {
    MeshRenderer* r = on_.items[on_.next++];
    if (r->renderSeq > newest || !r->isActiveAndEnabled()) continue;
    const Mat4& model = r->transform().localToWorld();
    if (r->boundsVersion != r->transform().version()) {
      r->boundsVersion = r->transform().version();
      r->boundsRadius = BoundingRadius(model);
    }
    const int side = SphereSide(planes, Vec3(model[3]), r->boundsRadius);
    if (side < 0 || (side == 0 && !InFrustum(cull, model))) {
      ++stats_.culled;
      continue;
    }
    r->seenFrame = frame;
    r->viewMark = viewMark_;
    inView_.push_back(r);
    if (!r->visibleFlag()) {
      r->visibleFlag(true);
      shown_.insert(*r);
      dispatch(r->gameObject(), true);
    }
  }
  on_.running = false;

  CallOnObject(object, [](Component& c) { c.OnPreRender(); });
  if (camera.destroyed() || !camera.isActiveAndEnabled()) return;

  ViewDesc view;
  view.view = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  view.cameraPosition = camera.transform().position();
  view.clear = camera.clearFlags;
  view.clearColor = camera.backgroundColor;
  view.curvatureX = global("_CurvatureX").x;
  view.curvatureY = global("_CurvatureY").x;
  view.bendOffset = global("_Offset");
  view.fog = environment_.fog;
  view.fogMode = environment_.fogMode;
  view.fogColor = environment_.fogColor;
  view.fogDensity = environment_.fogDensity;
  view.fogStart = environment_.fogStart;
  view.fogEnd = environment_.fogEnd;
  view.ambient = environment_.ambient;
  view.sunDirection = environment_.sunDirection;
  view.sunColor = environment_.sunColor;

  // Opaque first, grouped by what one instanced call can share; see-through after, back
  // to front so blending comes out right. Ties keep the scene's order. The sort moves
  // small keys; each item is made once, in its place.
  // The lists keep their elements from frame to frame and are written in place, field by
  // field: a record built on the stack and copied in is read back in wide loads over its
  // narrow stores, and that stall cost more than choosing the record.
  if (keys_.size() < inView_.size()) keys_.resize(inView_.size());
  const auto slot = static_cast<std::size_t>(viewIndex);
  while (lastOrder_.size() <= slot)
    lastOrder_.emplace_back().reserve(1024); // as much room as the other lists, made before play
  std::vector<MeshRenderer*>& last = lastOrder_[slot];
  std::size_t count = 0;
  for (MeshRenderer* r : last)
    if (r && r->viewMark == viewMark_) addKey(*r, count, view.cameraPosition);
  const std::size_t kept = count;
  for (MeshRenderer* r : inView_)
    if (r && r->keyMark != viewMark_) addKey(*r, count, view.cameraPosition);
  // Mostly new (a first frame, a cut): sorted from scratch.
  const auto keys = keys_.begin();
  if (count - kept > count / 4) {
    std::sort(keys, keys + static_cast<std::ptrdiff_t>(count));
  } else {
    for (std::size_t i = 1; i < count; ++i)
      for (std::size_t j = i; j > 0 && keys_[j] < keys_[j - 1]; --j)
        std::swap(keys_[j], keys_[j - 1]);
  }
  last.clear();
  for (std::size_t i = 0; i < count; ++i)
    last.push_back(keys_[i].renderer);

  if (items_.size() < count) items_.resize(count);
  batches_.clear();
  for (std::size_t i = 0; i < count; ++i) {
    const SortKey& k = keys_[i];
    const MeshRenderer& r = *k.renderer;
    const Material& m = *r.sharedMaterial();
    DrawItem& it = items_[i];
    it.model = r.transform().localToWorld();
    it.color = r.drawColor();
    it.emission = m.emissionColor;
    it.uvOffset = m.mainTextureOffset;
    it.uvScale = m.mainTextureScale;
    it.object = &r.gameObject();
    it.texture = m.mainTexture.get();
    it.mesh = r.mesh;
    it.lit = m.lit;
    it.fogged = m.fogged;
    it.curved = m.curved;
    it.transparent = (k.group & kSeeThrough) != 0;
    it.sortKey = 0.0f;
    if (it.transparent) {
      const Vec3 d = Vec3(it.model[3]) - view.cameraPosition;
      it.sortKey = glm::dot(d, d);
    }
    it.sortingOrder = r.sortingOrder;
    if (!batches_.empty()) {
      const DrawItem& head = items_[static_cast<std::size_t>(batches_.back().first)];
      if (head.mesh == it.mesh && head.texture == it.texture && head.lit == it.lit &&
          head.fogged == it.fogged && head.transparent == it.transparent) {
        ++batches_.back().count;
        continue;
      }
    }
    DrawBatch& batch = batches_.emplace_back();
    batch.first = static_cast<int>(i);
    batch.count = 1;
  }

  stats_.drawCalls += static_cast<int>(batches_.size());
  stats_.instances += static_cast<int>(count);
  backend_->DrawView(view, std::span<const DrawItem>(items_.data(), count), batches_);
}

} // namespace tl
