#pragma once
// Shader sources and program building. The bodies are the common subset of GLSL 3.30
// core and GLSL ES 3.00; the header line is chosen for the context at hand.
#include <cstddef>
#include <string>

namespace tl::gl {

extern const char* const kSceneVertex;
extern const char* const kSceneFragment;
extern const char* const kFullscreenVertex;
extern const char* const kBrightFragment;
extern const char* const kBlurFragment;
extern const char* const kCompositeFragment;
extern const char* const kOverlayVertex;
extern const char* const kOverlayFragment;

// "#version 330 core" on desktop GL, "#version 300 es" with precisions on ES; defines
// ("#define X 1\n" lines) go between that and the body.
std::string WithHeader(const char* body, bool es, const char* defines = "");

// Compiles and links; 0 with the compiler's log in error on failure. The fragment
// shader's defines pick a variant of its body.
unsigned BuildProgram(const char* vertexBody, const char* fragmentBody, bool es, std::string& error,
                      const char* fragmentDefines = "");

// A byte offset into the bound buffer in the form the attribute calls take it.
inline const void* BufferOffset(std::size_t bytes) {
  // NOLINTNEXTLINE(performance-no-int-to-ptr): GL's own way of passing an offset, never dereferenced
  return reinterpret_cast<const void*>(bytes);
}

} // namespace tl::gl
