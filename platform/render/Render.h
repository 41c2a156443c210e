#pragma once
// What the game draws with: meshes, materials and textures, cameras and their hooks,
// global shader values, fog and light, and the bloom pass. Backend-free: the renderer
// module (platform/render/Renderer.h) culls and batches, and a backend (null headless, GL in a
// window) draws.
//
// Rules the game relies on:
// - Before a camera culls it calls OnPreCull on the components of its object; culling
//   uses the camera's culling matrix as it stands after that call; then OnPreRender; then
//   the draw uses the camera's projection as it stands after that one.
// - A renderer is visible while any camera's frustum holds its bounds (the same test
//   headless and windowed). OnBecameVisible / OnBecameInvisible go to the components of
//   the renderer's object when that changes, in the render step of the frame.
// - Materials are shared by pointer: changing a shared material recolours every renderer
//   that uses it. MeshRenderer::material() makes the renderer its own copy on first use.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/Animation.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace tl {

class Renderer;

// Every mesh fits the unit cube centred on its origin, so its bounds are known.
// Plane: flat in x/z, facing +y. Quad: flat in x/y, facing -z (towards a camera that
// looks along +z). Diamond: an octahedron. Cylinder and Sphere: low-poly, upright on y.
// LongBox and LongPlane: a box and a plane cut into many rows along z, for long pieces
// (the road) that the world's bend must curve smoothly rather than kink at the ends.
enum class MeshKind { Box, Plane, Quad, Diamond, Pyramid, Cylinder, Sphere, LongBox, LongPlane };
inline constexpr int kMeshKindCount = 9;
// How many rows LongBox and LongPlane have along z.
inline constexpr int kLongMeshRows = 36;

// RGBA pixels made in code. Rows go top to bottom; u runs right, v runs up.
class Texture : public std::enable_shared_from_this<Texture> {
public:
  static std::shared_ptr<Texture> Create(int width, int height, Color fill = {});
  // A checkerboard of cells x cells squares.
  static std::shared_ptr<Texture> Checker(int size, int cells, Color a, Color b);
  // A vertical gradient from top to bottom.
  static std::shared_ptr<Texture> Gradient(int width, int height, Color top, Color bottom);
  // A round, soft spot: c at the centre, its alpha falling smoothly to 0 at the rim
  // (falloff > 1 keeps the middle fuller). Clamped, so it never tiles into its neighbours.
  static std::shared_ptr<Texture> SoftDisc(int size, Color c, float falloff = 1.0f);

  int width() const { return width_; }
  int height() const { return height_; }
  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  // Grows with every change, so a backend knows when to upload again.
  std::uint64_t version() const { return version_; }
  // Unique for the process; backends key their copies by it.
  std::uint64_t id() const { return id_; }

  bool repeat = true;       // wrap (else clamp)
  bool filterLinear = true; // else nearest, for crisp pixel art

  Texture(int width, int height, Color fill); // use Create

private:
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
  std::uint64_t id_;
};

class Material {
public:
  Material() = default;
  explicit Material(Color c, bool isLit = true) : color(c), lit(isLit) {}
  static std::shared_ptr<Material> Create(Color c, bool isLit = true) {
    return std::make_shared<Material>(c, isLit);
  }

  std::string name;
  Color color;                          // "_Color"
  std::shared_ptr<Texture> mainTexture; // "_MainTex"; none draws plain colour
  Vec2 mainTextureOffset{0.0f, 0.0f};
  Vec2 mainTextureScale{1.0f, 1.0f};
  Color emissionColor{0.0f, 0.0f, 0.0f, 1.0f}; // "_EmissionColor", added after lighting
  bool lit = true;                             // unlit: colour as it stands, still fogged
  bool fogged = true;
  // Bent by the world's curvature ("_CurvatureX", "_CurvatureY", "_Offset"); props that
  // must stay straight whatever the globals hold turn it off.
  bool curved = true;

  // By shader property name, as scene effects address them ("_MainTex", "_Color",
  // "_EmissionColor"); unknown names do nothing and read as zero / white.
  void SetTextureOffset(std::string_view property, Vec2 offset);
  Vec2 GetTextureOffset(std::string_view property) const;
  void SetTextureScale(std::string_view property, Vec2 scale);
  void SetColor(std::string_view property, Color c);
  Color GetColor(std::string_view property) const;
};

class MeshRenderer : public Component, public AnimatedColorTarget {
public:
  MeshRenderer();
  explicit MeshRenderer(MeshKind kind, std::shared_ptr<Material> material = {});
  ~MeshRenderer() override;

  MeshKind mesh = MeshKind::Box;
  // Drawn on top of nothing else: lower draws first among see-through renderers.
  int sortingOrder = 0;

  // The material shared with other renderers (index 0 of the list is the one drawn).
  const std::shared_ptr<Material>& sharedMaterial() const { return materials_[0]; }
  void sharedMaterial(std::shared_ptr<Material> m);
  std::vector<std::shared_ptr<Material>>& sharedMaterials() { return materials_; }
  // This renderer's own material: a copy of the shared one made on first use, so
  // changing it recolours only this renderer.
  Material& material();
  void material(std::shared_ptr<Material> m) { sharedMaterial(std::move(m)); }
  // The material at a list index, made this renderer's own like material(); null when
  // the index is out of range.
  Material* materialAt(int index);

  // A colour that replaces the material's for this renderer alone (animation keys use
  // it, as a property block would), cleared with ClearColorOverride.
  void colorOverride(Color c) {
    override_ = c;
    hasOverride_ = true;
  }
  bool hasColorOverride() const { return hasOverride_; }
  Color colorOverride() const { return override_; }
  void ClearColorOverride() { hasOverride_ = false; }
  // The colour this renderer draws with.
  Color drawColor() const;

  // Colour and alpha keys of clips land in the override, leaving shared materials alone.
  Color animatedColor() const override { return drawColor(); }
  void setAnimatedColor(const Color& c) override { colorOverride(c); }

  // Any camera held it in its frustum at the last render step.
  bool isVisible() const { return visible_; }

  // Renderer internals.
  bool visibleFlag() const { return visible_; }
  void visibleFlag(bool v) { visible_ = v; }
  long long seenFrame = -1;
  // The renderer's marks for the view being drawn: in it, and given its key.
  std::uint64_t viewMark = 0, keyMark = 0;
  std::uint64_t renderSeq = 0; // the order it joined the renderer
  // A sphere around the box, kept for the transform's version it was made from (a radius
  // below 0: none, the box is tested as it is).
  std::uint32_t boundsVersion = ~std::uint32_t{0};
  float boundsRadius = -1.0f;

protected:
  void activeAndEnabledChanged(bool on) override;

private:
  void join();
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;
  bool hasOverride_ = false;
  Color override_;
  bool visible_ = false;
  Renderer* renderer_ = nullptr;
};

class Camera : public Component {
public:
  Camera();
  ~Camera() override;

  enum class Clear { SolidColor, DepthOnly, Nothing };

  // Vertical, in degrees.
  float fieldOfView() const { return fieldOfView_; }
  void fieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  Color backgroundColor = Color::Rgb(25, 25, 38);
  Clear clearFlags = Clear::SolidColor;
  // Lower depth draws first; a later camera draws over it.
  float depth = 0.0f;

  // Width over height of the screen.
  float aspect() const;
  // Camera space as GL expects it: x right, y up, looking down -z. The camera object's
  // own axes are x right, y up, z forward.
  Mat4 worldToCameraMatrix() const;
  Mat4 projectionMatrix() const;
  // What culling tests against: projection × view unless the game set its own.
  Mat4 cullingMatrix() const;
  void cullingMatrix(const Mat4& m) {
    culling_ = m;
    customCulling_ = true;
  }
  void ResetCullingMatrix() { customCulling_ = false; }

  // The first enabled camera tagged "MainCamera", else the first enabled camera.
  static Camera* main();

private:
  float fieldOfView_ = 60.0f;
  Mat4 culling_ = Mat4(1.0f);
  bool customCulling_ = false;
  Renderer* renderer_ = nullptr;
};

// Global values every shader reads, by name ("_CurvatureX", "_CurvatureY", "_Offset").
// A float is kept as (value, 0, 0, 0). Names never set read as zero.
struct Shader {
  static void SetGlobalFloat(std::string_view name, float value);
  static void SetGlobalVector(std::string_view name, const Vec4& value);
  static float GetGlobalFloat(std::string_view name);
  static Vec4 GetGlobalVector(std::string_view name);
};

enum class FogMode { Linear, Exponential, ExponentialSquared };

// The scene's fog and light, per runtime (each scene sets its own when it starts).
struct RenderSettings {
  static bool fog();
  static void fog(bool on);
  static Color fogColor();
  static void fogColor(Color c);
  static FogMode fogMode();
  static void fogMode(FogMode m);
  static float fogDensity();
  static void fogDensity(float d);
  static float fogStartDistance();
  static void fogStartDistance(float d);
  static float fogEndDistance();
  static void fogEndDistance(float d);
  static Color ambientLight();
  static void ambientLight(Color c);
  // The one directional light: the direction it shines in, and its colour.
  static Vec3 sunDirection();
  static void sunDirection(const Vec3& d);
  static Color sunColor();
  static void sunColor(Color c);
};

// The full-screen bloom pass, on a camera's object, switched as a whole by enabling or
// disabling this component. Screens less than 1400 pixels high are too small for it to
// pay off: unless overRide is set it switches itself off when enabled there.
class Bloom : public Component {
public:
  bool overRide = false;
  float threshold = 0.75f; // brightness where the glow starts
  float intensity = 1.0f;
  int blurPasses = 3;

  void OnEnable() override;
};

} // namespace tl
