/*
 * Sends each line to the innermost live capture or, without one, to the open log file or standard
 * error.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace tl {
namespace {
LogCapture* g_capture = nullptr;
std::FILE* g_file = nullptr;
bool g_debug = false;

const char* Prefix(LogLevel level) {
  switch (level) {
  case LogLevel::Debug: return "[debug] ";
  case LogLevel::Info: return "";
  case LogLevel::Warning: return "[warning] ";
  case LogLevel::Error: return "[error] ";
  }
  return "";
}
} // namespace

void Log::Write(LogLevel level, std::string_view line) {
  // A capture receives debug lines even while they are switched off.
  if (level == LogLevel::Debug && !g_debug && !g_capture) return;
  if (g_capture) {
    g_capture->lines_.push_back({level, std::string(line)});
    return;
  }
  std::FILE* out = g_file ? g_file : stderr;
  // The precision bounds the print, as a string_view need not end in a null.
  std::fprintf(out, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
  std::fflush(out);
}

bool Log::OpenFile(const std::string& path) {
  CloseFile();
  // Appends, so earlier contents stay; on failure g_file is null and Write uses standard error.
  g_file = std::fopen(path.c_str(), "a");
  return g_file != nullptr;
}

void Log::CloseFile() {
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
}

void Log::SetDebugEnabled(bool on) { g_debug = on; }

// Captures form a stack through previous_, so they must be destroyed in reverse order of creation.
LogCapture::LogCapture() : previous_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

int LogCapture::count(LogLevel level) const {
  int n = 0;
  for (const auto& l : lines_)
    n += l.level == level ? 1 : 0;
  return n;
}

bool LogCapture::contains(std::string_view fragment) const {
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

} // namespace tl
