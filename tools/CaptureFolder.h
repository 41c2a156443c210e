#pragma once
// Where developer captures go: one folder, "captures", inside the data folder. Names given
// by scene data are single folder names; nothing may climb out of the capture folder.
#include <optional>
#include <string>
#include <string_view>

namespace capture {

// The capture folder itself (created on demand).
std::string Root();
// A subfolder of the capture folder by one plain name; nullopt (with a log line) for an
// empty name, "." or "..", a separator or an absolute path.
std::optional<std::string> Subfolder(std::string_view name);

} // namespace capture
