#pragma once
// Plain and warning lines for diagnostics. Tests capture them with LogCapture.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace tl {

enum class LogLevel { Debug, Info, Warning, Error };

// Builds one line from pieces without a format library.
template <typename... Args> std::string Str(const Args&... args) {
  std::ostringstream out;
  (out << ... << args);
  return out.str();
}

class Log {
public:
  static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  static void Write(LogLevel level, std::string_view line);

  // Where lines go when nobody captures them: standard error by default, or a file.
  // Returns false when the file cannot be opened (lines keep going to standard error).
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  // Debug lines are development-only; they are dropped unless switched on.
  static void SetDebugEnabled(bool on);
};

// While alive, every line is recorded here (and not printed). Captures nest.
class LogCapture {
public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& lines() const { return lines_; }
  int count(LogLevel level) const;
  bool contains(std::string_view fragment) const;
  void clear() { lines_.clear(); }

private:
  friend class Log;
  std::vector<Line> lines_;
  LogCapture* previous_;
};

} // namespace tl
