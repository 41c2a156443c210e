#pragma once
// PNG files through libpng.
#include <cstdint>
#include <string>

namespace tl {

// Writes RGBA8 pixels (rows top to bottom) to path, by way of a temporary file renamed
// into place, so a reader never sees half a picture. False with a reason on failure.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string& error);

} // namespace tl
