#pragma once
// The program: options in, backends chosen, the loop run, an exit status out.
#include <string>
#include <vector>

namespace app {

// Exit statuses: 0 done, 1 no window or no usable data folder, 2 bad command line or script,
// 3 a scripted click found no control, 4 another game runs on the same data folder.
int Run(const std::vector<std::string>& args);

} // namespace app
