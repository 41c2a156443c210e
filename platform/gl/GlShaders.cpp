/*
 * Keeps the GLSL bodies for the scene, glow, window and overlay passes and turns a pair of them
 * into a linked program. BuildProgram drives the work: WithHeader puts the version line and the
 * variant's defines in front of each body, Compile makes a shader object of the result, and the
 * two objects are then linked. The bodies share no state but meet by name, so an "in" of a
 * fragment body has to match an "out" of the vertex body it is paired with. The bright, blur and
 * composite bodies read the vUv that the fullscreen vertex body writes. Failures come back as 0
 * with the reason in error.
 */
#include "platform/gl/GlShaders.h"

#include <epoxy/gl.h>

namespace tl::gl {

// The world bends ahead of the camera by the square of the distance along the road:
// "_CurvatureX/Y" are per unit squared, "_Offset" swings in larger numbers and is scaled
// down to the same order here. iEmission.a is 1 for bent materials, 0 for straight ones.
const char* const kSceneVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec4 iColor;
layout(location = 8) in vec4 iEmission;
layout(location = 9) in vec4 iUv;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uCameraPosition;
uniform vec2 uCurvature;
uniform vec2 uBendOffset;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec3 vEmission;
out float vDistance;
out vec2 vBase;
const float kOffsetScale = 0.0001;
void main() {
  mat4 model = mat4(iModel0, iModel1, iModel2, iModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  // How high this point stands above the bottom of its own object, and that object's
  // height, both in the world before it bends: the shading darkens where a piece meets
  // whatever it stands on.
  float halfHeight = 0.5 * (abs(model[0].y) + abs(model[1].y) + abs(model[2].y));
  vBase = vec2(world.y - (model[3].y - halfHeight), 2.0 * halfHeight);
  float ahead = max(world.z - uCameraPosition.z, 0.0);
  world.xy += (uCurvature + uBendOffset * kOffsetScale) * (ahead * ahead) * iEmission.a;
  vNormal = transpose(inverse(mat3(model))) * aNormal;
  vUv = aUv * iUv.zw + iUv.xy;
  vColor = iColor;
  vEmission = iEmission.rgb;
  vec4 viewPosition = uView * world;
  vDistance = length(viewPosition.xyz);
  gl_Position = uProjection * viewPosition;
}
)";

// Built in the variants a batch needs: LIT 1 for lit materials, FOG 0 for none, else 1 +
// the fog's mode (linear, exponential, exponential squared). A software rasteriser runs
// both sides of a branch on a uniform, so what a batch does not use is left out instead.
const char* const kSceneFragment = R"(
uniform sampler2D uTexture;
uniform vec3 uAmbient;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uFillDirection;
uniform vec3 uFogColor;
uniform vec4 uFogParams;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec3 vEmission;
in float vDistance;
in vec2 vBase;
out vec4 fragColor;
void main() {
  vec4 base = texture(uTexture, vUv) * vColor;
  vec3 c = base.rgb;
#if LIT
  {
    // A key light (the sun), a weaker fill from the camera's side and a sky that lights
    // tops more than bottoms: every face of a box comes out a shade of its own.
    vec3 n = normalize(vNormal);
    float key = max(dot(n, -uSunDirection), 0.0);
    float fill = max(dot(n, uFillDirection), 0.0);
    vec3 light = uAmbient * (0.85 + 0.25 * n.y) + uSunColor * (0.65 * key + 0.25 * fill);
    // Ambient occlusion at the base: the lowest stretch of a piece (at most 1.2 units) is
    // darker where it meets the road. Flat things have no base to darken.
    float reach = min(vBase.y * 0.5, 1.2);
    float ao = reach > 0.05 ? mix(0.62, 1.0, smoothstep(0.0, reach, vBase.x)) : 1.0;
    c *= light * ao;
  }
#endif
  c += vEmission;
#if FOG == 1
  float f = (uFogParams.w - vDistance) / max(uFogParams.w - uFogParams.z, 0.0001);
#elif FOG == 2
  float f = exp(-uFogParams.y * vDistance);
#elif FOG == 3
  float k = uFogParams.y * vDistance;
  float f = exp(-k * k);
#endif
#if FOG
  c = mix(uFogColor, c, clamp(f, 0.0, 1.0));
#endif
  fragColor = vec4(c, base.a);
}
)";

// Covers the window with one triangle made from gl_VertexID alone, so a draw of three vertices
// needs no vertex buffer. Ids 0, 1 and 2 give p = (0,0), (2,0) and (0,2), which land at (-1,-1),
// (3,-1) and (-1,3) in clip space. The parts past the edges are clipped away, and vUv runs from 0
// to 1 over what stays visible. One triangle also leaves no diagonal seam where two would meet.
const char* const kFullscreenVertex = R"(
out vec2 vUv;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = p;
  gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The scale maps brightness from uThreshold..1 onto 0..1: at a threshold of 0.8, a brightness of
// 0.9 keeps half of its colour and 0.8 or less gives black. The 0.0001 floor avoids a division by
// zero at a threshold of 1. Each tap sits one source pixel off the centre, on the corner shared by
// four pixels, so the source needs linear filtering for a tap to average its 2x2 patch.
const char* const kBrightFragment = R"(
uniform sampler2D uSource;
uniform float uThreshold;
uniform vec2 uTexel; // one pixel of the source
in vec2 vUv;
out vec4 fragColor;
// Brightness as the eye sees it, not the strongest channel: a saturated sky (pink, sand)
// has one channel full without being bright, and must not glow.
vec3 Bright(vec3 c) {
  float b = dot(c, vec3(0.2126, 0.7152, 0.0722));
  return c * (max(b - uThreshold, 0.0) / max(1.0 - uThreshold, 0.0001));
}
// The glow is a quarter of the window's size: four filtered taps cover the 4x4 pixels
// under this one, each kept as bright as a 2x2 patch of them is, so a small bright spot
// glows as it would at a finer size and no pixel is skipped.
void main() {
  vec3 s = Bright(texture(uSource, vUv + vec2(-uTexel.x, -uTexel.y)).rgb);
  s += Bright(texture(uSource, vUv + vec2(uTexel.x, -uTexel.y)).rgb);
  s += Bright(texture(uSource, vUv + vec2(-uTexel.x, uTexel.y)).rgb);
  s += Bright(texture(uSource, vUv + vec2(uTexel.x, uTexel.y)).rgb);
  fragColor = vec4(s * 0.25, 1.0);
}
)";

// Blurs along one line per run, so a round glow takes one run with uStep across and another with
// it down, each one texel long in texture coordinates. The offsets fall between texels on purpose:
// at 1.3846 linear filtering mixes about 62% of texel 1 with 38% of texel 2, so five reads cover
// nine texels. With nearest filtering that is lost. The weights add up to 1 (0.227 + 2 * 0.316 + 2
// * 0.070), which keeps the overall brightness; change them together.
const char* const kBlurFragment = R"(
uniform sampler2D uSource;
uniform vec2 uStep;
in vec2 vUv;
out vec4 fragColor;
void main() {
  vec3 s = texture(uSource, vUv).rgb * 0.2270270270;
  s += (texture(uSource, vUv + uStep * 1.3846153846).rgb + texture(uSource, vUv - uStep * 1.3846153846).rgb) * 0.3162162162;
  s += (texture(uSource, vUv + uStep * 3.2307692308).rgb + texture(uSource, vUv - uStep * 3.2307692308).rgb) * 0.0702702703;
  fragColor = vec4(s, 1.0);
}
)";

// The last pass into the window, built in the variants the frame needs: GLOW adds the
// blurred bright parts, FXAA smooths the edges of the picture the views drew (never the
// glow's, which has none).
const char* const kCompositeFragment = R"(
uniform sampler2D uScene;
uniform sampler2D uBloom;
uniform float uIntensity;
uniform vec2 uTexel; // one pixel of the scene
in vec2 vUv;
out vec4 fragColor;
#if FXAA
// An edge shows as a difference in brightness between the four diagonal neighbours; the
// blend runs along the edge (across the difference's direction), two taps near and two
// further out, and keeps the wider blend unless it reaches past the neighbourhood's range,
// which means it crossed into another edge.
// The five neighbourhood taps read whole pixels (no filtering, the cheaper read on a
// software rasteriser); only the four along the edge filter.
float Luma(ivec2 p, ivec2 last) {
  return dot(texelFetch(uScene, clamp(p, ivec2(0), last), 0).rgb, vec3(0.299, 0.587, 0.114));
}
vec3 Smoothed(vec2 uv) {
  ivec2 p = ivec2(gl_FragCoord.xy);
  ivec2 last = textureSize(uScene, 0) - 1;
  vec3 m = texelFetch(uScene, p, 0).rgb;
  float lm = dot(m, vec3(0.299, 0.587, 0.114));
  float nw = Luma(p + ivec2(-1, -1), last);
  float ne = Luma(p + ivec2(1, -1), last);
  float sw = Luma(p + ivec2(-1, 1), last);
  float se = Luma(p + ivec2(1, 1), last);
  float lo = min(lm, min(min(nw, ne), min(sw, se)));
  float hi = max(lm, max(max(nw, ne), max(sw, se)));
  vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
  float reduce = max((nw + ne + sw + se) * (0.25 / 8.0), 1.0 / 128.0);
  dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), vec2(-8.0), vec2(8.0)) * uTexel;
  vec3 tight = 0.5 * (texture(uScene, uv - dir * (1.0 / 6.0)).rgb + texture(uScene, uv + dir * (1.0 / 6.0)).rgb);
  vec3 wide = 0.5 * tight + 0.25 * (texture(uScene, uv - dir * 0.5).rgb + texture(uScene, uv + dir * 0.5).rgb);
  float lw = dot(wide, vec3(0.299, 0.587, 0.114));
  return (lw < lo || lw > hi) ? tight : wide;
}
#endif
void main() {
#if FXAA
  vec3 c = Smoothed(vUv);
#else
  vec3 c = texture(uScene, vUv).rgb;
#endif
#if GLOW
  c += texture(uBloom, vUv).rgb * uIntensity;
#endif
  fragColor = vec4(c, 1.0);
}
)";

// Takes positions in the units of uScreen with the origin at the top left and y downwards, and
// flips y for clip space. On an 800 by 600 screen the point (400, 150) becomes (0, 0.5): centred,
// a quarter of the way down. uScreen must not be zero in either direction, since both are
// divisors.
const char* const kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

// Colour and alpha are both multiplied by the texel, so a white, opaque texel lets the vertex
// colour through unchanged.
const char* const kOverlayFragment = R"(
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  fragColor = texture(uTexture, vUv) * vColor;
}
)";

// The order is fixed: GLSL wants #version before any other statement, and the defines must precede
// the #if lines that test them. GLSL does not take an undefined name in #if as 0, so a body with
// variants needs each of its switches defined, even when off. The precision lines are there
// because ES fragment shaders have no default precision for float. defines must not be null; an
// empty string means none.
std::string WithHeader(const char* body, bool es, const char* defines) {
  return std::string(es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                        : "#version 330 core\n") +
         defines + body;
}

namespace {
// Returns a shader object the caller must delete, or 0, which GL never uses as a shader's name.
// error is written only on failure.
GLuint Compile(GLenum type, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(type);
  const char* text = source.c_str();
  // A null length array tells GL the text ends at its NUL. GL copies the text, so source may go
  // away after this call.
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
    // The reported length counts the closing NUL and is 0 when there is no log; at least one byte
    // is kept so the buffer still holds a valid, empty string. Appending through c_str() below
    // stops at the first NUL and leaves the padding out of the message.
    std::string log(static_cast<std::size_t>(len > 0 ? len : 1), '\0');
    glGetShaderInfoLog(s, len, nullptr, log.data());
    error = std::string(type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + log.c_str();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
} // namespace

// Returns a program the caller owns, or 0 with error saying which stage failed; the shaders made
// on the way are released on each path. fragmentDefines reach the fragment body alone, so the
// variants of one fragment body can share a vertex body.
unsigned BuildProgram(const char* vertexBody, const char* fragmentBody, bool es, std::string& error,
                      const char* fragmentDefines) {
  const GLuint vs = Compile(GL_VERTEX_SHADER, WithHeader(vertexBody, es), error);
  if (!vs) return 0;
  const GLuint fs = Compile(GL_FRAGMENT_SHADER, WithHeader(fragmentBody, es, fragmentDefines), error);
  if (!fs) {
    // The vertex shader has already compiled by now and nothing else holds it, so it would leak
    // without this.
    glDeleteShader(vs);
    return 0;
  }
  const GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Deleting an attached shader only marks it: GL keeps it until the program goes, so the program
  // ends up as the one object to clean up.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  // Linking can fail though both shaders compiled, for example when a fragment input has no vertex
  // output of the same name and type.
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    GLint len = 0;
    glGetProgramiv(p, GL_INFO_LOG_LENGTH, &len);
    std::string log(static_cast<std::size_t>(len > 0 ? len : 1), '\0');
    glGetProgramInfoLog(p, len, nullptr, log.data());
    error = std::string("link: ") + log.c_str();
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

} // namespace tl::gl
