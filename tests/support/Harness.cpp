/*
 * Gives tests throwaway folders, child processes and whole-file reads and writes. Both ways of
 * starting a program build an argument array, fork and exec, then turn the raw wait status into
 * one number. ChildProcess streams output through a pipe while the program runs, whereas
 * RunProgram waits for the end and reads both outputs back from files in a TempDir.
 */
#include "support/Harness.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace testing_support {
namespace fs = std::filesystem;

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  const fs::path base = fs::temp_directory_path() / "trilane-tests";
  fs::create_directories(base);
  // The process id separates test programs running side by side, and the counter separates folders
  // within one.
  path_ = (base / (std::to_string(::getpid()) + "-" + std::to_string(counter++))).string();
  // Process ids get reused, so a folder left by an earlier run may carry this name.
  fs::remove_all(path_);
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  // The error_code form reports failure without throwing, which a destructor must not do.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

namespace {
// The array points into `exe` and `args`, so both must outlive it. execv needs the closing null.
std::vector<char*> Argv(const std::string& exe, const std::vector<std::string>& args) {
  std::vector<char*> argv{const_cast<char*>(exe.c_str())};
  for (const std::string& a : args)
    argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  return argv;
}

int StatusOf(int raw) {
  if (WIFEXITED(raw)) return WEXITSTATUS(raw);
  // A child killed by SIGKILL, signal 9, gives 137.
  if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
  return -1;
}
} // namespace

ChildProcess::ChildProcess(const std::string& exe, const std::vector<std::string>& args) {
  int fds[2];
  // Close-on-exec drops the child's spare pipe ends at execv, while the dup2 copy on standard
  // output stays open. On failure pid_ stays -1, so wait() returns -1 and readLine() gives an
  // empty string.
  if (::pipe2(fds, O_CLOEXEC) != 0) return;
  std::vector<char*> argv = Argv(exe, args);
  pid_ = ::fork();
  if (pid_ == 0) {
    ::dup2(fds[1], STDOUT_FILENO);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(fds[1]);
  out_ = fds[0];
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0 && !reaped_) {
    ::kill(pid_, SIGKILL);
    wait();
  }
  if (out_ >= 0) ::close(out_);
}

std::string ChildProcess::readLine() {
  std::string line;
  char c = 0;
  // Reading one byte at a time leaves nothing buffered between calls. A blank line also returns
  // empty, just like the end of output.
  while (out_ >= 0 && ::read(out_, &c, 1) == 1 && c != '\n')
    line.push_back(c);
  return line;
}

void ChildProcess::kill(int signal) {
  if (pid_ > 0 && !reaped_) ::kill(pid_, signal);
}

int ChildProcess::wait() {
  if (pid_ <= 0) return -1;
  // A child can be reaped only once, so later calls return the stored status.
  if (!reaped_) {
    int raw = 0;
    while (::waitpid(pid_, &raw, 0) < 0 && errno == EINTR) {
    }
    status_ = StatusOf(raw);
    reaped_ = true;
  }
  return status_;
}

RunResult RunProgram(const std::string& exe, const std::vector<std::string>& args,
                     const std::vector<std::pair<std::string, std::string>>& env) {
  // Files, unlike pipes, cannot fill up and block the child while the parent waits. They are read
  // before this folder goes at return.
  TempDir capture;
  const std::string outPath = capture.path() + "/out", errPath = capture.path() + "/err";
  std::vector<char*> argv = Argv(exe, args);
  RunResult r;
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ::dup2(out, STDOUT_FILENO);
    ::dup2(err, STDERR_FILENO);
    for (const auto& [k, v] : env)
      ::setenv(k.c_str(), v.c_str(), 1);
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  int raw = 0;
  while (::waitpid(pid, &raw, 0) < 0 && errno == EINTR) {
  }
  r.status = StatusOf(raw);
  r.out = ReadText(outPath);
  r.err = ReadText(errPath);
  return r;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

void RuntimeTest::emptyScene(const std::string& name, int buildIndex) {
  // Registers a name once; on later calls buildIndex has no effect.
  if (!runtime->HasScene(name)) runtime->RegisterScene(buildIndex, name, [](tl::Scene&) {});
  runtime->LoadScene(name);
}

} // namespace testing_support
