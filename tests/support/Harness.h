#pragma once
// Test support: a fresh launch in a temporary data folder, and frame stepping.
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Runtime.h"

namespace testing_support {

// A unique empty folder, removed again when the object goes.
class TempDir {
public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }

private:
  std::string path_;
};

// A program started as its own process, its standard output on a pipe.
class ChildProcess {
public:
  ChildProcess(const std::string& exe, const std::vector<std::string>& args);
  ~ChildProcess(); // kills and reaps it if it still runs
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  // One line of its output without the newline; empty at its end.
  std::string readLine();
  void kill(int signal);
  // Its exit status, or 128 + the signal that ended it.
  int wait();

private:
  int pid_ = -1;
  int out_ = -1;
  bool reaped_ = false;
  int status_ = 0;
};

// Runs a program to its end with extra environment settings.
struct RunResult {
  int status = -1; // exit status, or 128 + signal
  std::string out;
  std::string err;
};
RunResult RunProgram(const std::string& exe, const std::vector<std::string>& args,
                     const std::vector<std::pair<std::string, std::string>>& env = {});

// Reads a whole file; empty when there is none.
std::string ReadText(const std::string& path);
void WriteText(const std::string& path, const std::string& text);

// A fixture base: each test is a fresh launch with its own data folder.
class RuntimeTest : public ::testing::Test {
protected:
  void SetUp() override { makeRuntime(); }
  void TearDown() override { runtime.reset(); }
  // Starts over as a relaunch on the same data folder.
  void makeRuntime(tl::RuntimeConfig config = {}) {
    runtime.reset();
    if (config.dataDir.empty()) config.dataDir = dir.path();
    runtime = std::make_unique<tl::Runtime>(config);
  }
  void frames(int n) { runtime->RunFrames(n); }
  void seconds(double s) { runtime->RunFrames(static_cast<int>(std::lround(s * 60.0))); }
  tl::Scene& scene() { return *runtime->activeScene(); }
  // Loads an empty scene registered under that name, so objects have a home.
  void emptyScene(const std::string& name = "Test", int buildIndex = 0);

  TempDir dir;
  std::unique_ptr<tl::Runtime> runtime;
};

} // namespace testing_support
