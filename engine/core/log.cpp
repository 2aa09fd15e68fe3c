/*
 * Keeps the log as a bounded queue in memory, held in one state that the static functions share.
 * Write adds the level prefix, makes the text valid UTF-8, echoes it if asked and stores it; the
 * readers then search or copy those stored lines, prefix included.
 */
#include "engine/core/log.h"

#include <cstdio>

#include "engine/core/utf8.h"

namespace engine {
namespace {

struct LogState {
    std::deque<std::string> lines;
    bool echo = false;
};

// Built on first use, so logging also works while other static objects are being constructed.
LogState& State() {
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
    if (s.echo) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    s.lines.push_back(std::move(line));
    while (s.lines.size() > kKeptLines) {
        s.lines.pop_front();
    }
}

const std::deque<std::string>& Log::Lines() {
    return State().lines;
}

int Log::CountContaining(std::string_view text) {
    int count = 0;
    for (const auto& line : State().lines) {
        // A line counts once however often the text occurs in it.
        if (line.find(text) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

std::vector<std::string> Log::Last(std::size_t count) {
    const auto& lines = State().lines;
    // With 10 lines and a count of 3 this starts at 7; the comparison keeps the unsigned
    // subtraction from wrapping when fewer lines exist.
    const std::size_t first = lines.size() > count ? lines.size() - count : 0;
    return {lines.begin() + static_cast<std::ptrdiff_t>(first), lines.end()};
}

void Log::Clear() {
    State().lines.clear();
}

void Log::SetEcho(bool echo) {
    State().echo = echo;
}

}  // namespace engine
