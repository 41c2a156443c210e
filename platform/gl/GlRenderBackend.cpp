#include "platform/gl/GlRenderBackend.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <unordered_map>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/core/Log.h"
#include "platform/gl/GlRender2D.h"
#include "platform/gl/GlShaders.h"
#include "platform/gl/PngWriter.h"
#include "platform/render/MeshGeometry.h"
#include "platform/render/MipChain.h"

namespace tl {
namespace {
constexpr int kInstanceFloats = 28; // model 16, colour 4, emission + bent 4, uv offset/scale 4
constexpr GLsizei kInstanceStride = kInstanceFloats * sizeof(float);

struct MeshGl {
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
  // How a closed mesh's triangles turn seen from outside, in its own right-handed space:
  // 1 counter-clockwise, -1 clockwise; 0 for an open mesh (seen from both sides) or one
  // wound both ways, which always draws both faces.
  int outside = 0;
};

// Measured from the triangles themselves, so a mesh built the other way round (or fixed
// later) is culled right without anyone keeping a table in step. Every closed kind is
// convex: a triangle faces out when its winding's normal points away from the middle.
int OutsideWinding(MeshKind kind, const MeshData& data) {
  if (kind == MeshKind::Plane || kind == MeshKind::Quad || kind == MeshKind::LongPlane) return 0;
  if (data.vertices.empty()) return 0;
  Vec3 middle(0.0f);
  for (const MeshVertex& v : data.vertices)
    middle += glm::make_vec3(v.position);
  middle /= static_cast<float>(data.vertices.size());
  int turn = 0;
  for (std::size_t i = 0; i + 2 < data.indices.size(); i += 3) {
    const auto at = [&](std::size_t k) {
      return glm::make_vec3(data.vertices[data.indices[i + k]].position);
    };
    const Vec3 n = glm::cross(at(1) - at(0), at(2) - at(0));
    if (glm::length(n) < 1e-6f) continue; // a sliver (a sphere's pole): says nothing
    const float out = glm::dot(n, (at(0) + at(1) + at(2)) / 3.0f - middle);
    const int t = out > 0.0f ? 1 : -1;
    if (turn != 0 && t != turn) return 0;
    turn = t;
  }
  return turn;
}

struct TextureGl {
  GLuint id = 0;
  std::uint64_t version = 0;
  std::weak_ptr<const Texture> owner;
};

struct Target {
  GLuint fbo = 0, color = 0, depth = 0;
  int w = 0, h = 0;
};

void DeleteTarget(Target& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteTextures(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

// The multisampled picture the views draw into, resolved into the window (or into the
// bloom's scene texture) at the end of the frame.
struct MsaaTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  int w = 0, h = 0;
};

void DeleteMsaa(MsaaTarget& t) {
  if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
  if (t.color) glDeleteRenderbuffers(1, &t.color);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = {};
}

bool MakeMsaa(MsaaTarget& t, int w, int h, int samples) {
  DeleteMsaa(t);
  t.w = w;
  t.h = h;
  glGenRenderbuffers(1, &t.color);
  glBindRenderbuffer(GL_RENDERBUFFER, t.color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, w, h);
  glGenRenderbuffers(1, &t.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, w, h);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  const bool ok =
      glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE && glGetError() == GL_NO_ERROR;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) DeleteMsaa(t);
  return ok;
}

bool MakeTarget(Target& t, int w, int h, bool depth) {
  DeleteTarget(t);
  t.w = w;
  t.h = h;
  glGenTextures(1, &t.color);
  glBindTexture(GL_TEXTURE_2D, t.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &t.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
  if (depth) {
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  }
  const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return ok;
}
} // namespace

bool IsSoftwareRenderer(std::string_view renderer) {
  std::string lower(renderer);
  for (char& c : lower)
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* name :
       {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "basic render"})
    if (lower.find(name) != std::string::npos) return true;
  return false;
}

struct GlRenderBackend::Impl {
  std::function<void()> present;
  bool es = false;
  // The scene's programs by [lit][fog: 0 none, else 1 + the fog's mode].
  GLuint scene[2][4]{};
  GLuint bright = 0, blur = 0, overlayProgram = 0;
  // The last pass into the window by [glow][fxaa].
  GLuint composite[2][2]{};
  struct SceneUniforms {
    GLint view, projection, camera, curvature, bend, texture, ambient, sunDir, sunColor, fillDir, fogColor,
        fogParams;
  } u[2][4]{};
  struct {
    GLint source, threshold, texel;
  } ub{};
  struct {
    GLint source, step;
  } ublur{};
  struct {
    GLint scene, bloom, intensity, texel;
  } uc[2][2]{};
  MeshGl meshes[kMeshKindCount];
  GLuint instanceVbo = 0;
  GLsizeiptr instanceCapacity = 0;
  GLuint white = 0;
  GLuint emptyVao = 0;
  std::vector<float> instances;
  std::unordered_map<std::uint64_t, TextureGl> textures;
  std::vector<std::uint8_t> staging;
  MipChain mips;
  // The picture the views drew, when a pass over it follows; the glow at a quarter of its size.
  Target sceneTarget, glow[2];
  // Multisample: the views draw into the 4-sample framebuffer, resolved once at the end of
  // the frame. PostPass: into the scene texture, smoothed on its way into the window.
  // Off: straight into the window (or the scene texture the glow needs).
  EdgeSmoothing edges = EdgeSmoothing::Off;
  MsaaTarget msaa;
  int samples = 0;
  bool msaaReady = false;
  std::unique_ptr<GlRender2D> overlay;
  int width = 1, height = 1;
  BloomDesc bloom;
  bool glowReady = false;
  bool glowRefused = false, sceneRefused = false;
  bool passReady = false; // the views drew into the scene texture; the last pass shows it

  ~Impl() {
    overlay.reset();
    for (MeshGl& m : meshes) {
      glDeleteVertexArrays(1, &m.vao);
      glDeleteBuffers(1, &m.vbo);
      glDeleteBuffers(1, &m.ibo);
    }
    glDeleteBuffers(1, &instanceVbo);
    glDeleteVertexArrays(1, &emptyVao);
    glDeleteTextures(1, &white);
    for (auto& [id, t] : textures)
      glDeleteTextures(1, &t.id);
    DeleteMsaa(msaa);
    DeleteTarget(sceneTarget);
    DeleteTarget(glow[0]);
    DeleteTarget(glow[1]);
    for (GLuint p :
         {bright, blur, overlayProgram, composite[0][0], composite[0][1], composite[1][0], composite[1][1]})
      if (p) glDeleteProgram(p);
    for (auto& byFog : scene)
      for (GLuint p : byFog)
        if (p) glDeleteProgram(p);
  }

  bool init(EdgeSmoothing wanted, std::string& error) {
    es = !epoxy_is_desktop_gl();
    if (epoxy_gl_version() < (es ? 30 : 33)) {
      error = "OpenGL 3.3 (or ES 3.0) is needed, this context has " +
              std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10);
      return false;
    }
    for (int lit = 0; lit < 2; ++lit)
      for (int fog = 0; fog < 4; ++fog) {
        const std::string defines = Str("#define LIT ", lit, "\n#define FOG ", fog, "\n");
        GLuint& p = scene[lit][fog];
        if (!(p = gl::BuildProgram(gl::kSceneVertex, gl::kSceneFragment, es, error, defines.c_str())))
          return false;
        const auto at = [p](const char* name) { return glGetUniformLocation(p, name); };
        u[lit][fog] = {at("uView"),       at("uProjection"),    at("uCameraPosition"), at("uCurvature"),
                       at("uBendOffset"), at("uTexture"),       at("uAmbient"),        at("uSunDirection"),
                       at("uSunColor"),   at("uFillDirection"), at("uFogColor"),       at("uFogParams")};
      }
    if (!(bright = gl::BuildProgram(gl::kFullscreenVertex, gl::kBrightFragment, es, error))) return false;
    if (!(blur = gl::BuildProgram(gl::kFullscreenVertex, gl::kBlurFragment, es, error))) return false;
    for (int g = 0; g < 2; ++g)
      for (int f = 0; f < 2; ++f) {
        const std::string defines =
            std::string("#define GLOW ") + (g ? "1" : "0") + "\n#define FXAA " + (f ? "1" : "0") + "\n";
        GLuint& p = composite[g][f];
        if (!(p = gl::BuildProgram(gl::kFullscreenVertex, gl::kCompositeFragment, es, error,
                                   defines.c_str())))
          return false;
        uc[g][f] = {glGetUniformLocation(p, "uScene"), glGetUniformLocation(p, "uBloom"),
                    glGetUniformLocation(p, "uIntensity"), glGetUniformLocation(p, "uTexel")};
      }
    ub = {glGetUniformLocation(bright, "uSource"), glGetUniformLocation(bright, "uThreshold"),
          glGetUniformLocation(bright, "uTexel")};
    ublur = {glGetUniformLocation(blur, "uSource"), glGetUniformLocation(blur, "uStep")};
    if (!(overlayProgram = gl::BuildProgram(gl::kOverlayVertex, gl::kOverlayFragment, es, error)))
      return false;

    glGenBuffers(1, &instanceVbo);
    for (int k = 0; k < kMeshKindCount; ++k)
      makeMesh(meshes[k], static_cast<MeshKind>(k), BuildMesh(static_cast<MeshKind>(k)));

    const std::uint8_t px[4] = {255, 255, 255, 255};
    glGenTextures(1, &white);
    glBindTexture(GL_TEXTURE_2D, white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &emptyVao);
    overlay = std::make_unique<GlRender2D>(overlayProgram);
    instances.reserve(static_cast<std::size_t>(kInstanceFloats) * 2048);
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    edges = wanted;
    if (edges == EdgeSmoothing::Auto)
      edges =
          IsSoftwareRenderer(renderer ? renderer : "") ? EdgeSmoothing::PostPass : EdgeSmoothing::Multisample;
    if (edges == EdgeSmoothing::Multisample) {
      GLint maxSamples = 0;
      glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
      samples = maxSamples >= 4 ? 4 : (maxSamples >= 2 ? maxSamples : 0);
      if (samples == 0) noMultisample();
    }
    const GLenum err = glGetError();
    if (err != GL_NO_ERROR) {
      error = "GL error " + std::to_string(err) + " while setting up";
      return false;
    }
    return true;
  }

  void makeMesh(MeshGl& m, MeshKind kind, const MeshData& data) {
    m.outside = OutsideWinding(kind, data);
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    const GLsizei stride = sizeof(MeshVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(offsetof(MeshVertex, uv)));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint16_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    m.indexCount = static_cast<GLsizei>(data.indices.size());
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    for (GLuint a = 3; a <= 9; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
    glBindVertexArray(0);
  }

  // Points the instance attributes of the bound mesh at the batch's first instance; GL
  // 3.3 has no base instance, so the offset goes into the pointers.
  void pointInstances(int first) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
    const std::size_t base = static_cast<std::size_t>(first) * kInstanceStride;
    for (GLuint i = 0; i < 7; ++i)
      glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                            gl::BufferOffset(base + std::size_t{i} * 4 * sizeof(float)));
  }

  GLuint texture(const Texture* t) {
    if (!t) return white;
    auto it = textures.find(t->id());
    if (it != textures.end() && it->second.version == t->version()) return it->second.id;
    if (it == textures.end()) {
      TextureGl entry;
      glGenTextures(1, &entry.id);
      entry.owner = t->weak_from_this();
      it = textures.emplace(t->id(), entry).first;
    }
    TextureGl& e = it->second;
    e.version = t->version();
    // Our rows run top to bottom with v up; GL's first row is v = 0, so upload bottom first.
    const int w = t->width(), h = t->height();
    staging.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    const auto& px = t->pixels();
    for (int y = 0; y < h; ++y)
      std::copy_n(px.begin() + static_cast<std::ptrdiff_t>(y) * w * 4, w * 4,
                  staging.begin() + static_cast<std::ptrdiff_t>(h - 1 - y) * w * 4);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The smaller sizes are ours (see MipChain), never glGenerateMipmap's: its first call
    // stalls a software driver's frame for a quarter of a second. Crisp textures need none.
    int levels = 1;
    if (t->filterLinear) {
      mips.Build(staging.data(), w, h);
      levels = static_cast<int>(mips.levels().size());
      for (int l = 0; l < levels; ++l) {
        const MipChain::Level& level = mips.levels()[static_cast<std::size_t>(l)];
        glTexImage2D(GL_TEXTURE_2D, l, GL_RGBA8, level.width, level.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     mips.data(level));
      }
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, staging.data());
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    const GLint wrap = t->repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    t->filterLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->filterLinear ? GL_LINEAR : GL_NEAREST);
    return e.id;
  }

  void dropDeadTextures() {
    for (auto it = textures.begin(); it != textures.end();) {
      if (it->second.owner.expired()) {
        glDeleteTextures(1, &it->second.id);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
  }

  void fullscreen(GLuint program) {
    glUseProgram(program);
    glBindVertexArray(emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
  }

  // 1 when every item of a batch keeps its mesh's winding, -1 when every one is mirrored
  // (a negative scale), 0 when the batch mixes them.
  static int mirrorTurn(std::span<const DrawItem> batch) {
    int turn = 0;
    for (const DrawItem& it : batch) {
      const int t = glm::determinant(glm::mat3(it.model)) < 0.0f ? -1 : 1;
      if (turn != 0 && t != turn) return 0;
      turn = t;
    }
    return turn;
  }

  // A context without multisampling smooths its edges with the post pass, said once.
  void noMultisample() {
    Log::Warning(Str("No ", samples > 0 ? std::to_string(samples) + "-sample" : std::string("multisampled"),
                     " framebuffer here: edges are smoothed by a pass over the picture"));
    samples = 0;
    edges = EdgeSmoothing::PostPass;
  }

  // The bright parts of the scene texture at a quarter of its size, blurred.
  void runGlow() {
    glActiveTexture(GL_TEXTURE0);
    glBindFramebuffer(GL_FRAMEBUFFER, glow[0].fbo);
    glViewport(0, 0, glow[0].w, glow[0].h);
    glUseProgram(bright);
    glUniform1i(ub.source, 0);
    glUniform1f(ub.threshold, bloom.threshold);
    glUniform2f(ub.texel, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    glBindTexture(GL_TEXTURE_2D, sceneTarget.color);
    fullscreen(bright);
    // Across, then down. At a quarter size one pass spreads as far as four at half size
    // (the spread grows with the root of the passes and with the texel): the glow keeps
    // the reach blurPasses gave it at half size.
    glUseProgram(blur);
    glUniform1i(ublur.source, 0);
    const int passes = std::max(1, (std::clamp(bloom.blurPasses, 1, 8) + 2) / 4);
    for (int i = 0; i < passes; ++i) {
      glBindFramebuffer(GL_FRAMEBUFFER, glow[1].fbo);
      glUniform2f(ublur.step, 1.0f / static_cast<float>(glow[0].w), 0.0f);
      glBindTexture(GL_TEXTURE_2D, glow[0].color);
      fullscreen(blur);
      glBindFramebuffer(GL_FRAMEBUFFER, glow[0].fbo);
      glUniform2f(ublur.step, 0.0f, 1.0f / static_cast<float>(glow[0].h));
      glBindTexture(GL_TEXTURE_2D, glow[1].color);
      fullscreen(blur);
    }
  }

  // The scene texture into the window: smoothed (PostPass), with the glow added (when on),
  // or as it is (ES's way of showing a resolved multisampled picture).
  void lastPass() {
    const int g = glowReady ? 1 : 0, f = edges == EdgeSmoothing::PostPass ? 1 : 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glUseProgram(composite[g][f]);
    glUniform1i(uc[g][f].scene, 0);
    glUniform1i(uc[g][f].bloom, 1);
    glUniform1f(uc[g][f].intensity, bloom.intensity);
    glUniform2f(uc[g][f].texel, 1.0f / static_cast<float>(width), 1.0f / static_cast<float>(height));
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, glowReady ? glow[0].color : white);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneTarget.color);
    fullscreen(composite[g][f]);
  }
};

GlRenderBackend::GlRenderBackend(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlRenderBackend::~GlRenderBackend() = default;

std::unique_ptr<GlRenderBackend> GlRenderBackend::Create(std::function<void()> present, EdgeSmoothing edges,
                                                         std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->present = std::move(present);
  if (!impl->init(edges, error)) return nullptr;
  return std::unique_ptr<GlRenderBackend>(new GlRenderBackend(std::move(impl)));
}

std::string GlRenderBackend::description() const {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // ES contexts name themselves "OpenGL ES ..." already.
  return std::string(impl_->es ? "" : "OpenGL ") + (version ? version : "?") + " on " +
         (renderer ? renderer : "?");
}

EdgeSmoothing GlRenderBackend::edgeSmoothing() const { return impl_->edges; }

Render2D& GlRenderBackend::overlay() { return *impl_->overlay; }

void GlRenderBackend::BeginFrame(int width, int height, const BloomDesc& bloom) {
  Impl& m = *impl_;
  m.width = std::max(1, width);
  m.height = std::max(1, height);
  m.bloom = bloom;
  m.dropDeadTextures();
  m.glowReady = false;
  m.passReady = false;
  m.msaaReady = false;
  if (m.edges == EdgeSmoothing::Multisample) {
    m.msaaReady = m.msaa.fbo && m.msaa.w == m.width && m.msaa.h == m.height;
    if (!m.msaaReady) m.msaaReady = MakeMsaa(m.msaa, m.width, m.height, m.samples);
    if (!m.msaaReady) m.noMultisample(); // asked once; the frames go on with the post pass
  }
  // ES resolves a multisampled picture only into a buffer of its very format, which the
  // window's is not: there it goes through the scene texture and a plain last pass.
  if (!m.sceneRefused && (bloom.on || m.edges == EdgeSmoothing::PostPass || (m.es && m.msaaReady))) {
    m.passReady = m.sceneTarget.fbo && m.sceneTarget.w == m.width && m.sceneTarget.h == m.height;
    if (!m.passReady) m.passReady = MakeTarget(m.sceneTarget, m.width, m.height, true);
    if (m.passReady && bloom.on && !m.glowRefused) {
      const int gw = std::max(1, m.width / 4), gh = std::max(1, m.height / 4);
      m.glowReady = m.glow[0].fbo && m.glow[0].w == gw && m.glow[0].h == gh;
      if (!m.glowReady)
        m.glowReady = MakeTarget(m.glow[0], gw, gh, false) && MakeTarget(m.glow[1], gw, gh, false);
      if (!m.glowReady) {
        Log::Warning("The glow is off: its framebuffers cannot be made");
        DeleteTarget(m.glow[0]);
        DeleteTarget(m.glow[1]);
        m.glowRefused = true; // asked once
      }
    }
    if (!m.passReady) {
      Log::Warning("Drawing straight into the window, with no glow: the scene texture cannot be made");
      DeleteTarget(m.sceneTarget);
      m.sceneRefused = true; // asked once
      // No way left to show a multisampled picture on ES, or to smooth after the fact.
      if (m.es) m.msaaReady = false;
      m.edges = m.msaaReady ? EdgeSmoothing::Multisample : EdgeSmoothing::Off;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, m.msaaReady ? m.msaa.fbo : (m.passReady ? m.sceneTarget.fbo : 0));
  glViewport(0, 0, m.width, m.height);
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  m.overlay->begin();
}

void GlRenderBackend::DrawView(const ViewDesc& view, std::span<const DrawItem> items,
                               std::span<const DrawBatch> batches) {
  Impl& m = *impl_;
  if (view.clear == Camera::Clear::SolidColor) {
    glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (view.clear == Camera::Clear::DepthOnly) {
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (items.empty()) return;

  m.instances.clear();
  for (const DrawItem& it : items) {
    const float* mm = glm::value_ptr(it.model);
    m.instances.insert(m.instances.end(), mm, mm + 16);
    m.instances.insert(m.instances.end(), {it.color.r, it.color.g, it.color.b, it.color.a, it.emission.r,
                                           it.emission.g, it.emission.b, it.curved ? 1.0f : 0.0f,
                                           it.uvOffset.x, it.uvOffset.y, it.uvScale.x, it.uvScale.y});
  }
  glBindBuffer(GL_ARRAY_BUFFER, m.instanceVbo);
  const auto bytes = static_cast<GLsizeiptr>(m.instances.size() * sizeof(float));
  if (bytes > m.instanceCapacity) {
    m.instanceCapacity = std::max(bytes, m.instanceCapacity * 2);
    glBufferData(GL_ARRAY_BUFFER, m.instanceCapacity, nullptr, GL_STREAM_DRAW);
  } else {
    glBufferData(GL_ARRAY_BUFFER, m.instanceCapacity, nullptr, GL_STREAM_DRAW); // orphan the old frame's data
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, m.instances.data());

  const float len = glm::length(view.sunDirection);
  const Vec3 sun = len > 0 ? view.sunDirection / len : Vec3(0, -1, 0);
  // The fill comes from the camera's side of the world, opposite the sun across the road,
  // so the faces the sun leaves dark still read apart.
  const Vec3 fill = glm::normalize(Vec3(-sun.x, 0.35f, -std::abs(sun.z) - 0.6f));
  // Each variant a batch of this view picks is told the view once.
  bool told[2][4]{};
  GLuint current = 0;
  const auto use = [&](int lit, int fog) {
    const GLuint p = m.scene[lit][fog];
    if (p != current) glUseProgram(current = p);
    if (told[lit][fog]) return;
    told[lit][fog] = true;
    const Impl::SceneUniforms& su = m.u[lit][fog];
    glUniformMatrix4fv(su.view, 1, GL_FALSE, glm::value_ptr(view.view));
    glUniformMatrix4fv(su.projection, 1, GL_FALSE, glm::value_ptr(view.projection));
    glUniform3f(su.camera, view.cameraPosition.x, view.cameraPosition.y, view.cameraPosition.z);
    glUniform2f(su.curvature, view.curvatureX, view.curvatureY);
    glUniform2f(su.bend, view.bendOffset.x, view.bendOffset.y);
    glUniform1i(su.texture, 0);
    glUniform3f(su.ambient, view.ambient.r, view.ambient.g, view.ambient.b);
    glUniform3f(su.sunDir, sun.x, sun.y, sun.z);
    glUniform3f(su.sunColor, view.sunColor.r, view.sunColor.g, view.sunColor.b);
    glUniform3f(su.fillDir, fill.x, fill.y, fill.z);
    glUniform3f(su.fogColor, view.fogColor.r, view.fogColor.g, view.fogColor.b);
    glUniform4f(su.fogParams, 0.0f, view.fogDensity, view.fogStart, view.fogEnd);
  };
  const int fogVariant = view.fog ? 1 + static_cast<int>(view.fogMode) : 0;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Planes and quads are seen from both sides. A solid mesh never shows the faces turned
  // away from the camera, and a software rasteriser pays for every one it is given: those
  // go. What faces the camera turns as the mesh's outside does, over once for the view's
  // mirror (+z forward to GL's camera) and once more for a mirrored batch. A batch whose
  // items are turned both ways, or a see-through one, keeps both faces.
  const bool viewTurned = glm::determinant(glm::mat3(view.view)) < 0.0f;
  glCullFace(GL_BACK);
  glActiveTexture(GL_TEXTURE0);
  for (const DrawBatch& b : batches) {
    const DrawItem& head = items[static_cast<std::size_t>(b.first)];
    const MeshGl& mesh = m.meshes[static_cast<int>(head.mesh)];
    const int turn = head.transparent || mesh.outside == 0
                         ? 0
                         : m.mirrorTurn(items.subspan(static_cast<std::size_t>(b.first),
                                                      static_cast<std::size_t>(b.count)));
    if (turn != 0) {
      glEnable(GL_CULL_FACE);
      glFrontFace(((mesh.outside > 0) != viewTurned) != (turn < 0) ? GL_CCW : GL_CW);
    } else {
      glDisable(GL_CULL_FACE);
    }
    if (head.transparent) {
      glEnable(GL_BLEND);
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      glDepthMask(GL_FALSE);
    } else {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    }
    use(head.lit ? 1 : 0, head.fogged ? fogVariant : 0);
    glBindTexture(GL_TEXTURE_2D, m.texture(head.texture));
    glBindVertexArray(mesh.vao);
    m.pointInstances(b.first);
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_SHORT, nullptr, b.count);
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
}

bool GlRenderBackend::ReadPixels(std::vector<std::uint8_t>& out, int& width, int& height) {
  Impl& m = *impl_;
  width = m.width;
  height = m.height;
  std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  if (glGetError() != GL_NO_ERROR) return false;
  out.resize(raw.size());
  // GL's rows start at the bottom.
  for (int y = 0; y < height; ++y)
    std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(height - 1 - y) * width * 4, width * 4,
                out.begin() + static_cast<std::ptrdiff_t>(y) * width * 4);
  for (std::size_t i = 3; i < out.size(); i += 4)
    out[i] = 255; // the window has no alpha worth keeping
  return true;
}

int GlRenderBackend::EndFrame(std::span<const ScreenshotRequest> shots) {
  Impl& m = *impl_;
  if (m.msaaReady) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m.msaa.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, m.passReady ? m.sceneTarget.fbo : 0);
    glBlitFramebuffer(0, 0, m.width, m.height, 0, 0, m.width, m.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  if (m.passReady) {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    if (m.glowReady) m.runGlow();
    m.lastPass();
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, m.width, m.height);
  m.overlay->flush(m.white);

  int written = 0;
  if (!shots.empty()) {
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    if (!ReadPixels(px, w, h)) {
      for (const ScreenshotRequest& s : shots)
        Log::Warning(Str("Screenshot ", s.path, " not written: the picture cannot be read back"));
    } else {
      std::vector<std::uint8_t> big;
      for (const ScreenshotRequest& s : shots) {
        const std::uint8_t* data = px.data();
        int sw = w, sh = h;
        if (s.scale > 1) {
          sw = w * s.scale;
          sh = h * s.scale;
          big.resize(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh) * 4);
          for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x)
              std::copy_n(&px[(static_cast<std::size_t>(y / s.scale) * static_cast<std::size_t>(w) +
                               static_cast<std::size_t>(x / s.scale)) *
                              4],
                          4,
                          &big[(static_cast<std::size_t>(y) * static_cast<std::size_t>(sw) +
                                static_cast<std::size_t>(x)) *
                               4]);
          data = big.data();
        }
        std::string error;
        if (WritePng(s.path, sw, sh, data, error)) {
          ++written;
          Log::Info(Str("Screenshot ", s.path, " written (", sw, "x", sh, ")"));
        } else {
          Log::Warning(Str("Screenshot ", s.path, " not written: ", error));
        }
      }
    }
  }
  if (m.present) m.present();
  return written;
}

} // namespace tl
