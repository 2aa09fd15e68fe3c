/*
 * Keeps a bounded history of prefixed log lines in one shared state, which writers and readers
 * reach under the same mutex. Readers get copies, so nothing they hold changes when another thread
 * logs.
 */
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

#include "engine/core/utf8.h"

namespace engine {
namespace {

// The store's disk worker logs from its own thread; everything else from the main thread.
struct LogState {
    std::mutex mutex;
    // Oldest line at the front.
    std::deque<std::string> lines;
    bool echo = false;
};

LogState& State() {
    // Built on first use, so logging works even during the start-up of other static objects.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        case LogLevel::Info:
            break;
    }
    return "";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    auto& s = State();
    std::string line = Prefix(level);
    // Log lines quote file contents and scenario arguments; dumps and expectations serialise them
    // as JSON strings later, which must be valid UTF-8.
    if (IsValidUtf8(text)) {
        line.append(text);
    } else {
        line.append(ToValidUtf8(text));
    }
    // The line is already built, so the lock covers only echo and storage. Holding it over both
    // keeps stderr in the order of the stored lines.
    const std::lock_guard<std::mutex> lock(s.mutex);
    if (s.echo) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    s.lines.push_back(std::move(line));
    while (s.lines.size() > kKeptLines) {
        s.lines.pop_front();
    }
}

std::deque<std::string> Log::Lines() {
    auto& s = State();
    const std::lock_guard<std::mutex> lock(s.mutex);
    return s.lines;
}

// Counts lines, not occurrences: a line holding the text twice adds one. The level prefix is
// searched too.
int Log::CountContaining(std::string_view text) {
    auto& s = State();
    const std::lock_guard<std::mutex> lock(s.mutex);
    int count = 0;
    for (const auto& line : s.lines) {
        if (line.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

std::vector<std::string> Log::Last(std::size_t count) {
    auto& s = State();
    const std::lock_guard<std::mutex> lock(s.mutex);
    const auto& lines = s.lines;
    // With 10 lines, a count of 3 starts at 7; a count of 20 starts at 0, where the unsigned
    // subtraction would wrap.
    const std::size_t first = lines.size() > count ? lines.size() - count : 0;
    return {lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end()};
}

void Log::Clear() {
    auto& s = State();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.lines.clear();
}

void Log::SetEcho(bool echo) {
    auto& s = State();
    const std::lock_guard<std::mutex> lock(s.mutex);
    s.echo = echo;
}

}  // namespace engine
