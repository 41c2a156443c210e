#include "support/Harness.h"

#include <atomic>
#include <unistd.h>

namespace testing_support {
namespace fs = std::filesystem;

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const fs::path base = fs::temp_directory_path() / "trilane-tests";
  fs::create_directories(base);
  path_ = (base / (std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void RuntimeTest::emptyScene(const std::string& name, int buildIndex) {
  if (!runtime->HasScene(name)) runtime->RegisterScene(buildIndex, name, [](tl::Scene&) {});
  runtime->LoadScene(name);
}

} // namespace testing_support
