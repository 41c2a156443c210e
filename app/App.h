#pragma once
// The program: options in, backends chosen, the loop run, an exit status out.
#include <string>
#include <vector>

namespace app {

// Exit statuses: 0 done, 2 bad command line or script, 3 a scripted click found no control.
int Run(const std::vector<std::string>& args);

} // namespace app
