#pragma once
// PNG files through libpng.
#include <cstdint>
#include <string>
#include <vector>

namespace tl {

// Writes RGBA8 pixels (rows top to bottom) to path, by way of a temporary file renamed
// into place, so a reader never sees half a picture. False with a reason on failure.
bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string& error);

} // namespace tl

namespace tl {

// Reads a PNG into RGBA8 pixels, rows top to bottom. False with a reason on failure.
bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string& error);

} // namespace tl
