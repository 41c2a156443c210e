// A burst of stored-settings writes for the crash test: sets every key of a round to
// that round's value, pass after pass, until it is killed.
//   settings_writer DIR ROUND KEYS
// Writes "writing" on standard output once the store is open, so the test kills it
// while writes are under way rather than while the program is still starting.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/services/Settings.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: settings_writer DIR ROUND KEYS\n");
    return 2;
  }
  const std::string dir = argv[1];
  const int round = std::atoi(argv[2]);
  const int keys = std::atoi(argv[3]);
  tl::SettingsStore store(dir + "/settings.json");
  std::fputs("writing\n", stdout);
  std::fflush(stdout);
  for (;;) {
    for (int k = 0; k < keys; ++k) {
      store.SetInt("int" + std::to_string(k), round);
      store.SetString("text" + std::to_string(k), "round " + std::to_string(round));
    }
  }
}
