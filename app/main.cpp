#include "app/App.h"

#ifdef __SANITIZE_ADDRESS__
#include <sanitizer/lsan_interface.h>
#endif

int main(int argc, char** argv) {
  const int status = app::Run(std::vector<std::string>(argv + 1, argv + argc));
#ifdef __SANITIZE_ADDRESS__
  // The sanitizer build looks for leaks here, with the window gone and before the drivers'
  // exit handlers run: its usual check at exit races the threads those handlers end and
  // now and then crashes in its own tracer, which is no leak but fails the run.
  __lsan_do_leak_check();
#endif
  return status;
}
