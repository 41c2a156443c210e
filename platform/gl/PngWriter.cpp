/*
 * Saves and loads RGBA8 pictures through libpng's png_image calls, reporting failure as false plus
 * an error text. The two functions share no state.
 */
#include "platform/gl/PngWriter.h"

#include <cstdio>
#include <filesystem>

#include <png.h>

namespace tl {

bool WritePng(const std::string& path, int width, int height, const std::uint8_t* rgba, std::string& error) {
  if (width <= 0 || height <= 0 || !rgba) {
    error = "empty picture";
    return false;
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(width);
  image.height = static_cast<png_uint_32>(height);
  image.format = PNG_FORMAT_RGBA;
  // The temporary file sits beside the target, so the rename stays within one directory; both
  // failure paths below delete it.
  const std::string temp = path + ".part";
  if (!png_image_write_to_file(&image, temp.c_str(), 0, rgba, width * 4, nullptr)) {
    error = image.message[0] ? image.message : "cannot write the file";
    png_image_free(&image);
    std::remove(temp.c_str());
    return false;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    error = ec.message();
    std::remove(temp.c_str());
    return false;
  }
  return true;
}

} // namespace tl

namespace tl {

bool ReadPng(const std::string& path, int& width, int& height, std::vector<std::uint8_t>& rgba,
             std::string& error) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = image.message;
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  // The size macro depends on image.format, so the format is set first: a 20 by 10 picture needs
  // 20 * 10 * 4 = 800 bytes. If decoding then fails, rgba is already resized while width and
  // height keep the caller's values.
  rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  return true;
}

} // namespace tl
