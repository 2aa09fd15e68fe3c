#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log. It keeps its most recent lines so tests and the scenario runner can ask what was
// said; echoing to stderr is for people watching a run. Safe to call from any thread.
class Log {
  public:
    static constexpr std::size_t kKeptLines = 4000;

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    static std::deque<std::string> Lines();
    static int CountContaining(std::string_view text);
    static std::vector<std::string> Last(std::size_t count);
    static void Clear();
    static void SetEcho(bool echo);
};

}  // namespace engine
