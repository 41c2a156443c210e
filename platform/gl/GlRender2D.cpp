/*
 * Turns each overlay quad into six vertices in one CPU array and keeps a list of runs saying which
 * texture and clip each stretch of it needs. DrawQuad stamps quads with the clip SetClip left
 * behind, and flush uploads the array once, walks the runs and calls begin to empty both. Texture
 * handles are slot numbers plus one, so 0 can mean no texture. The GL context must be current for
 * construction, destruction, texture calls and flush.
 */
#include "platform/gl/GlRender2D.h"

#include <algorithm>
#include <cmath>

#include <epoxy/gl.h>

#include "platform/gl/GlShaders.h"

namespace tl {
namespace {
constexpr int kFloatsPerVertex = 8; // position 2, uv 2, colour 4
}

GlRender2D::GlRender2D(unsigned program) : program_(program) {
  screenLoc_ = glGetUniformLocation(program_, "uScreen");
  textureLoc_ = glGetUniformLocation(program_, "uTexture");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // 32 bytes a vertex: position at 0, uv at 8, colour at 16. Each pointer call records the buffer
  // bound now, so vbo_ must be bound first.
  const GLsizei stride = kFloatsPerVertex * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, gl::BufferOffset(4 * sizeof(float)));
  glBindVertexArray(0);
  vertices_.reserve(std::size_t{6} * 1024 * kFloatsPerVertex); // 1024 quads
  runs_.reserve(256);
}

GlRender2D::~GlRender2D() {
  for (const Slot& s : textures_)
    if (s.id) glDeleteTextures(1, &s.id);
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

OverlayTexture GlRender2D::CreateTexture(int width, int height) {
  // Refused sizes give 0, the handle for no texture.
  if (width <= 0 || height <= 0 || width > 8192 || height > 8192) return 0;
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // With a null pointer the texels would be undefined; zeros make areas not yet updated
  // transparent.
  zeros_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, zeros_.data());
  zeros_.clear();
  zeros_.shrink_to_fit();
  // A freed slot is taken first, so a destroyed handle's number can come to name a new texture.
  for (std::size_t i = 0; i < textures_.size(); ++i)
    if (!textures_[i].id) {
      textures_[i] = {id, width, height};
      return static_cast<OverlayTexture>(i + 1);
    }
  textures_.push_back({id, width, height});
  return static_cast<OverlayTexture>(textures_.size());
}

void GlRender2D::UpdateTexture(OverlayTexture texture, int x, int y, int w, int h, const void* rgba,
                               int rowLength) {
  if (texture == 0 || texture > textures_.size() || !rgba || w <= 0 || h <= 0) return;
  const Slot& s = textures_[texture - 1];
  if (!s.id) return;
  const int stride = rowLength > 0 ? rowLength : w;
  if (stride < w) return; // rows shorter than the rectangle: not a picture we can read
  const auto* src = static_cast<const std::uint8_t*>(rgba);
  // Clip to the texture, moving the source start along with the rectangle.
  if (x < 0) {
    // With x = -3 and w = 10, the source skips 12 bytes and 7 pixels land at column 0.
    src += static_cast<std::size_t>(-x) * 4;
    w += x;
    x = 0;
  }
  if (y < 0) {
    src += static_cast<std::size_t>(-y) * static_cast<std::size_t>(stride) * 4;
    h += y;
    y = 0;
  }
  w = std::min(w, s.w - x);
  h = std::min(h, s.h - y);
  if (w <= 0 || h <= 0) return;
  glBindTexture(GL_TEXTURE_2D, s.id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Rows stay stride pixels apart in the source even when clipping has narrowed w.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, stride);
  glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, src);
  // Row length is sticky context state; left set, it would skew later uploads that expect tight
  // rows.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void GlRender2D::DestroyTexture(OverlayTexture texture) {
  if (texture == 0 || texture > textures_.size()) return;
  Slot& s = textures_[texture - 1];
  if (s.id) glDeleteTextures(1, &s.id);
  // The slot is emptied, not erased, since erasing would shift the other handles.
  s = {};
}

void GlRender2D::SetClip(float x, float y, float w, float h) {
  // A negative size lifts the clip; a zero size keeps it on and hides everything.
  if (w < 0 || h < 0) {
    clip_ = false;
    return;
  }
  clip_ = true;
  clipRect_[0] = static_cast<int>(std::floor(x));
  clipRect_[1] = static_cast<int>(std::floor(y));
  clipRect_[2] = static_cast<int>(std::ceil(w));
  clipRect_[3] = static_cast<int>(std::ceil(h));
}

void GlRender2D::DrawQuad(const OverlayQuad& q) {
  unsigned tex = 0;
  // An unknown or destroyed handle leaves 0, which flush draws with the white texture.
  if (q.texture && q.texture <= textures_.size()) tex = textures_[q.texture - 1].id;
  const int first = static_cast<int>(vertices_.size() / kFloatsPerVertex);
  // Two triangles share the 0-2 diagonal; without an index buffer those corners are stored twice.
  static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order) {
    vertices_.insert(vertices_.end(), {q.corner[i].x, q.corner[i].y, q.uv[i].x, q.uv[i].y, q.color.r,
                                       q.color.g, q.color.b, q.color.a});
  }
  if (!runs_.empty()) {
    Run& r = runs_.back();
    // The rectangle counts only while clipping is on, so a leftover one doesn't split runs.
    const bool sameClip = r.clip == clip_ && (!clip_ || (r.cx == clipRect_[0] && r.cy == clipRect_[1] &&
                                                         r.cw == clipRect_[2] && r.ch == clipRect_[3]));
    if (r.texture == tex && sameClip) {
      // Only the last run may grow, which keeps submission order: three matching quads make one
      // run of 18 vertices.
      r.count += 6;
      return;
    }
  }
  runs_.push_back({first, 6, tex, clip_, clipRect_[0], clipRect_[1], clipRect_[2], clipRect_[3]});
}

void GlRender2D::begin() {
  vertices_.clear();
  runs_.clear();
  clip_ = false;
}

void GlRender2D::flush(unsigned whiteTexture) {
  // Reset before the early return, so an empty frame reports 0.
  lastDrawCalls_ = 0;
  if (runs_.empty()) return;
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  // Alpha builds up as coverage: 0.5 over 0.5 gives 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glUseProgram(program_);
  glUniform2f(screenLoc_, static_cast<float>(std::max(1, width())),
              static_cast<float>(std::max(1, height())));
  glUniform1i(textureLoc_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(float)), vertices_.data(),
               GL_STREAM_DRAW);
  for (const Run& r : runs_) {
    // At height 1920, a clip with y 100 and height 50 starts at GL row 1770.
    if (r.clip) {
      glEnable(GL_SCISSOR_TEST);
      // GL counts scissor rows from the bottom.
      glScissor(r.cx, height() - (r.cy + r.ch), std::max(0, r.cw), std::max(0, r.ch));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, r.texture ? r.texture : whiteTexture);
    glDrawArrays(GL_TRIANGLES, r.first, r.count);
    ++lastDrawCalls_;
  }
  // The scissor also limits clears, so it must not stay on for the next frame.
  glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  begin();
}

} // namespace tl
