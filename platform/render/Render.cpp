/*
 * Paints textures pixel by pixel on the CPU, gives renderers their shared or own materials, and
 * derives camera matrices. Mesh renderers and cameras register with the current runtime's Renderer
 * when constructed and leave it when destroyed, keeping the pointer they found in between. Shader
 * globals and render settings hold nothing themselves: each call reads or writes the Renderer of
 * the runtime that is current at that moment.
 */
#include "platform/render/Render.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Input.h"
#include "platform/core/Runtime.h"
#include "platform/render/Renderer.h"

namespace tl {
namespace {
// Texture ids only have to be unique while a backend keeps copies keyed by them, and
// a backend can outlive one runtime in tests, so the count never starts over.
std::atomic<std::uint64_t> g_nextTextureId{0};

// Clamping comes first, so a colour above 1 becomes 255 instead of wrapping round. 0.5 scales to
// 127.5 and rounds to 128.
std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Null without a current runtime, so components can be constructed outside one; they then skip
// their calls to the renderer.
Renderer* CurrentRenderer() {
  return Runtime::HasCurrent() ? &Runtime::Current().Module<Renderer>() : nullptr;
}
} // namespace

// ---- Texture ---------------------------------------------------------------------------

Texture::Texture(int width, int height, Color fill)
    : width_(std::max(1, width)), height_(std::max(1, height)), id_(++g_nextTextureId) {
  // One pixel's bytes, repeated: the same bytes SetPixel writes, made once.
  const std::uint8_t px[4] = {ToByte(fill.r), ToByte(fill.g), ToByte(fill.b), ToByte(fill.a)};
  // Uses the clamped members, not the parameters: a size of 0 or less still gives one pixel.
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4);
  for (std::size_t i = 0; i < pixels_.size(); i += 4)
    std::copy(px, px + 4, pixels_.begin() + static_cast<std::ptrdiff_t>(i));
  version_ = 1;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color fill) {
  return std::make_shared<Texture>(width, height, fill);
}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, Color a, Color b) {
  auto t = Create(size, size, a);
  // Whole-pixel cells can leave a remainder: size 10 with 3 cells gives cells of 3 pixels, and
  // column 9 starts a fourth. More cells than pixels gives cells of 1 pixel.
  const int cell = std::max(1, size / std::max(1, cells));
  for (int y = 0; y < t->height(); ++y)
    for (int x = 0; x < t->width(); ++x)
      if (((x / cell) + (y / cell)) % 2 == 1) t->SetPixel(x, y, b);
  return t;
}

std::shared_ptr<Texture> Texture::Gradient(int width, int height, Color top, Color bottom) {
  auto t = Create(width, height, top);
  for (int y = 0; y < t->height(); ++y) {
    // The first row is exactly top and the last exactly bottom; with 5 rows, row 1 has f = 0.25. A
    // single row takes top and avoids dividing by zero.
    const float f = t->height() > 1 ? static_cast<float>(y) / static_cast<float>(t->height() - 1) : 0.0f;
    const Color c{top.r + (bottom.r - top.r) * f, top.g + (bottom.g - top.g) * f,
                  top.b + (bottom.b - top.b) * f, top.a + (bottom.a - top.a) * f};
    for (int x = 0; x < t->width(); ++x)
      t->SetPixel(x, y, c);
  }
  return t;
}

std::shared_ptr<Texture> Texture::SoftDisc(int size, Color c, float falloff) {
  // With a size of 0 or less the loops below don't run, and the one transparent pixel made here is
  // the result.
  auto t = Create(size, size, Color{c.r, c.g, c.b, 0.0f});
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Measured from pixel centres, so the spot is symmetric: at size 4, columns 0 and 3 give
      // -0.75 and 0.75.
      const float dx = (static_cast<float>(x) + 0.5f - half) / half;
      const float dy = (static_cast<float>(y) + 0.5f - half) / half;
      const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
      // Smooth at the centre and at the rim, so neither shows as an edge.
      const float k = 1.0f - r * r * (3.0f - 2.0f * r);
      // Only alpha fades; the colour stays whole up to the rim, so linear filtering has no darker
      // colour to mix in. With falloff 2, a k of 0.25 becomes 0.5. The floor of 0.01 keeps the
      // division finite.
      t->SetPixel(x, y, Color{c.r, c.g, c.b, c.a * std::pow(k, 1.0f / std::max(falloff, 0.01f))});
    }
  t->repeat = false;
  return t;
}

void Texture::SetPixel(int x, int y, Color c) {
  // A write outside the picture is dropped and leaves the version alone.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                              static_cast<std::size_t>(x)) *
                             4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
  // Goes up once per pixel written, even if the colour is the same as before.
  ++version_;
}

// Colours come back at byte precision: 0.5 written reads as 128 / 255, about 0.502. Outside the
// picture the answer is transparent black.
Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
  const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) +
                                    static_cast<std::size_t>(x)) *
                                   4];
  const auto unit = [](std::uint8_t v) { return static_cast<float>(v) / 255.0f; };
  return {unit(p[0]), unit(p[1]), unit(p[2]), unit(p[3])};
}

// ---- Material --------------------------------------------------------------------------

void Material::SetTextureOffset(std::string_view property, Vec2 offset) {
  if (property == "_MainTex") mainTextureOffset = offset;
}

Vec2 Material::GetTextureOffset(std::string_view property) const {
  return property == "_MainTex" ? mainTextureOffset : Vec2(0.0f, 0.0f);
}

void Material::SetTextureScale(std::string_view property, Vec2 scale) {
  if (property == "_MainTex") mainTextureScale = scale;
}

void Material::SetColor(std::string_view property, Color c) {
  if (property == "_Color")
    color = c;
  else if (property == "_EmissionColor")
    emissionColor = c;
}

Color Material::GetColor(std::string_view property) const {
  if (property == "_Color") return color;
  if (property == "_EmissionColor") return emissionColor;
  return {};
}

// ---- MeshRenderer ----------------------------------------------------------------------

MeshRenderer::MeshRenderer() : MeshRenderer(MeshKind::Box) {}

MeshRenderer::MeshRenderer(MeshKind kind, std::shared_ptr<Material> material) : mesh(kind) {
  // Must be read before the move below empties the pointer. A material made here already belongs
  // to this renderer alone, so material() won't copy it.
  const bool own = !material;
  materials_.push_back(material ? std::move(material) : std::make_shared<Material>());
  owned_.push_back(own);
  join();
}

MeshRenderer::~MeshRenderer() {
  // Without this the renderer would keep a pointer to a destroyed component.
  if (renderer_) renderer_->remove(*this);
}

void MeshRenderer::activeAndEnabledChanged(bool on) {
  if (renderer_) renderer_->switched(*this, on);
}

void MeshRenderer::join() {
  renderer_ = CurrentRenderer();
  if (renderer_) renderer_->add(*this);
}

// Null puts a default material in the slot, so drawColor() still has one to read. The slot counts
// as shared either way, so the next material() call makes a copy.
void MeshRenderer::sharedMaterial(std::shared_ptr<Material> m) {
  materials_[0] = m ? std::move(m) : std::make_shared<Material>();
  owned_[0] = false;
}

// Needs an entry 0 in the list, which the constructor puts there.
Material& MeshRenderer::material() { return *materialAt(0); }

Material* MeshRenderer::materialAt(int index) {
  if (index < 0 || index >= static_cast<int>(materials_.size())) return nullptr;
  // Callers can grow the list through sharedMaterials(), which doesn't touch the flags. Entries
  // added that way start as shared.
  if (owned_.size() < materials_.size()) owned_.resize(materials_.size(), false);
  auto& slot = materials_[static_cast<std::size_t>(index)];
  if (!owned_[static_cast<std::size_t>(index)]) {
    // The copy replaces the shared pointer in the slot, so later calls return the same object and
    // other renderers keep the old one. An empty slot gets a default material.
    slot = slot ? std::make_shared<Material>(*slot) : std::make_shared<Material>();
    owned_[static_cast<std::size_t>(index)] = true;
  }
  return slot.get();
}

Color MeshRenderer::drawColor() const { return hasOverride_ ? override_ : materials_[0]->color; }

// ---- Camera ----------------------------------------------------------------------------

Camera::Camera() : renderer_(CurrentRenderer()) {
  if (renderer_) renderer_->add(*this);
}

Camera::~Camera() {
  if (renderer_) renderer_->remove(*this);
}

float Camera::aspect() const {
  // Portrait 9:16 stands in when no runtime gives a screen size; a screen of zero height counts as
  // square.
  if (!Runtime::HasCurrent()) return 9.0f / 16.0f;
  const Runtime& rt = Runtime::Current();
  return rt.screenHeight() > 0 ? static_cast<float>(rt.screenWidth()) / static_cast<float>(rt.screenHeight())
                               : 1.0f;
}

Mat4 Camera::worldToCameraMatrix() const {
  const Transform& t = transform();
  // Position and rotation only: scale on the camera's object doesn't stretch the view. A point 5
  // units ahead of the camera ends at z = -5 after the flip below.
  const Mat4 world = glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
  // Our objects look along +z; GL's camera looks along -z.
  return glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

Mat4 Camera::projectionMatrix() const {
  // These limits keep the matrix finite: the angle stays inside 0 to 180 degrees, near stays above
  // 0 and far stays beyond near, whatever the fields hold.
  const float fov = std::clamp(fieldOfView_, 0.01f, 179.9f);
  const float nearZ = std::max(nearClipPlane, 0.001f);
  const float farZ = std::max(farClipPlane, nearZ + 0.001f);
  return glm::perspective(glm::radians(fov), aspect(), nearZ, farZ);
}

Mat4 Camera::cullingMatrix() const {
  // A custom matrix replaces the whole product, so it doesn't follow the camera when it moves; the
  // default is worked out afresh on each call.
  return customCulling_ ? culling_ : projectionMatrix() * worldToCameraMatrix();
}

Camera* Camera::main() {
  if (!Runtime::HasCurrent()) return nullptr;
  Renderer* r = Runtime::Current().FindModule<Renderer>();
  if (!r) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : r->cameras()) {
    if (!c || !c->isActiveAndEnabled()) continue;
    if (c->CompareTag("MainCamera")) return c;
    // Only a fallback: the scan goes on, because a tagged camera later in the list still wins.
    if (!first) first = c;
  }
  return first;
}

// ---- Shader globals and settings -------------------------------------------------------

void Shader::SetGlobalFloat(std::string_view name, float value) {
  // Unlike CurrentRenderer(), the calls here don't test for a current runtime, so one must be in
  // place.
  Runtime::Current().Module<Renderer>().setGlobal(name, Vec4(value, 0.0f, 0.0f, 0.0f));
}
void Shader::SetGlobalVector(std::string_view name, const Vec4& value) {
  Runtime::Current().Module<Renderer>().setGlobal(name, value);
}
float Shader::GetGlobalFloat(std::string_view name) {
  return Runtime::Current().Module<Renderer>().global(name).x;
}
Vec4 Shader::GetGlobalVector(std::string_view name) {
  return Runtime::Current().Module<Renderer>().global(name);
}

namespace {
// Fetched on each call rather than kept, so a setting can't land in the environment of an earlier
// runtime.
RenderEnvironment& Env() { return Runtime::Current().Module<Renderer>().environment(); }
} // namespace

bool RenderSettings::fog() { return Env().fog; }
void RenderSettings::fog(bool on) { Env().fog = on; }
Color RenderSettings::fogColor() { return Env().fogColor; }
void RenderSettings::fogColor(Color c) { Env().fogColor = c; }
FogMode RenderSettings::fogMode() { return Env().fogMode; }
void RenderSettings::fogMode(FogMode m) { Env().fogMode = m; }
float RenderSettings::fogDensity() { return Env().fogDensity; }
void RenderSettings::fogDensity(float d) { Env().fogDensity = d; }
float RenderSettings::fogStartDistance() { return Env().fogStart; }
void RenderSettings::fogStartDistance(float d) { Env().fogStart = d; }
float RenderSettings::fogEndDistance() { return Env().fogEnd; }
void RenderSettings::fogEndDistance(float d) { Env().fogEnd = d; }
Color RenderSettings::ambientLight() { return Env().ambient; }
void RenderSettings::ambientLight(Color c) { Env().ambient = c; }
Vec3 RenderSettings::sunDirection() { return Env().sunDirection; }
// Stored as given, without normalizing.
void RenderSettings::sunDirection(const Vec3& d) { Env().sunDirection = d; }
Color RenderSettings::sunColor() { return Env().sunColor; }
void RenderSettings::sunColor(Color c) { Env().sunColor = c; }

// ---- Bloom -----------------------------------------------------------------------------

void Bloom::OnEnable() {
  // Phones below 1400 pixels of height don't get the glow unless the scene insists.
  if (!overRide && Screen::height() < 1400) setEnabled(false);
}

} // namespace tl
