/*
 * Builds capture paths below the data folder and creates each directory before handing its path
 * out. Subfolder checks the name first, so a refused one leaves the disk untouched.
 */
#include "tools/CaptureFolder.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/Settings.h"

namespace capture {

std::string Root() {
  const std::string& data = tl::Runtime::Current().config().dataDir;
  // With no data folder set, captures go to ./captures under the working directory.
  std::string root = (data.empty() ? std::string(".") : data) + "/captures";
  tl::EnsureDir(root);
  return root;
}

std::optional<std::string> Subfolder(std::string_view name) {
  // "take1" passes; "a/b" does not.
  const bool bad = name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos ||
                   name.find('\\') != std::string_view::npos || name.find('\0') != std::string_view::npos;
  if (bad) {
    tl::Log::Warning(tl::Str("Capture folder '", name, "' refused: give one plain folder name"));
    return std::nullopt;
  }
  std::string dir = Root() + "/" + std::string(name);
  tl::EnsureDir(dir);
  return dir;
}

} // namespace capture
