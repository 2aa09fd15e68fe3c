/*
 * Writes the one-line JSON messages of a shared level check and merges them back into one ordered
 * report. Worker processes build lines with the free functions; SharedReport::Take reads them in
 * whatever order they arrive, files each level under its position and prints the unbroken run from
 * position 0. The remaining methods summarise what Take has gathered so far, so their answers are
 * final only after the last line is in.
 */
#include "game/checks/check_report.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/platform/json_file.h"

namespace game {
namespace {

using Json = nlohmann::json;

// Strings are taken as bytes and made valid when the line is written.
Json Text(std::string_view text) {
    return Json(std::string(text));
}

// A missing key and a value of another type both give an empty string, so a malformed field cannot
// throw.
std::string StringOf(const Json& report, const char* key) {
    const auto it = report.find(key);
    return it != report.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string StartingLine(int position, std::string_view title, std::string_view file) {
    return engine::JsonText(
        Json{{"starting", position}, {"title", Text(title)}, {"file", Text(file)}});
}

std::string LevelLine(int position, std::string_view text, bool passed, const Json& tally) {
    Json line{{"level", position}, {"text", Text(text)}, {"passed", passed}};
    if (!tally.is_null()) {
        line["tally"] = tally;
    }
    return engine::JsonText(line);
}

std::string ErrorsLine(const std::vector<std::string>& errors) {
    return engine::JsonText(Json{{"errors", errors}});
}

std::string FramesLine(long frames) {
    return engine::JsonText(Json{{"frames", frames}});
}

std::string StoppedLine(std::string_view reason) {
    return engine::JsonText(Json{{"stopped", Text(reason)}});
}

// A frame count of -1 means the worker has not reported one yet, which keeps it apart from a real
// count of 0. A negative number of workers is treated as none.
SharedReport::SharedReport(int workers, std::ostream& out, std::function<void(const Json&)> onTally)
    : out_(out),
      onTally_(std::move(onTally)),
      frames_(static_cast<std::size_t>(std::max(workers, 0)), -1),
      workers_(static_cast<std::size_t>(std::max(workers, 0))) {}

// Parsing is told not to throw, so stray output from a worker is dropped like a line with an
// unknown worker number. The first key recognised decides the kind of line, in the order tested
// below.
void SharedReport::Take(int worker, std::string_view line) {
    const Json report = Json::parse(line, nullptr, false);
    if (report.is_discarded() || !report.is_object() || worker < 0 ||
        static_cast<std::size_t>(worker) >= workers_.size()) {
        return;
    }
    Worker& from = workers_[static_cast<std::size_t>(worker)];
    const auto number = [&report](const char* key) -> std::optional<long> {
        const auto it = report.find(key);
        if (it == report.end() || !it->is_number_integer()) {
            return std::nullopt;
        }
        return it->get<long>();
    };
    if (report.contains("starting")) {
        from.checking = StringOf(report, "title") + " (" + StringOf(report, "file") + ")";
    } else if (report.contains("stopped")) {
        from.stopped = StringOf(report, "stopped");
    } else if (const auto position = number("level")) {
        // Checked before the resize, since the position comes from another process and sets how
        // much memory is taken.
        if (*position < 0 || *position > kMaxPosition) {
            return;
        }
        from.checking.clear();
        const auto at = static_cast<std::size_t>(*position);
        // Slots skipped over stay empty and hold back printing. If position 2 comes first, nothing
        // prints; position 0 then prints alone, and position 1 releases both itself and 2.
        if (at >= levels_.size()) {
            levels_.resize(at + 1);
        }
        if (const auto tally = report.find("tally"); tally != report.end() && onTally_) {
            onTally_(*tally);
        }
        const auto passed = report.find("passed");
        // A passed field that is missing or not a boolean counts as a failure. A repeated position
        // replaces the stored result but is not printed again once its text is out.
        levels_[at] = Level{StringOf(report, "text"),
                            passed != report.end() && passed->is_boolean() && passed->get<bool>()};
        // Printed as soon as every level before it is in, as the single process prints.
        while (printed_ < levels_.size() && levels_[printed_]) {
            out_ << levels_[printed_]->text << '\n' << std::flush;
            ++printed_;
        }
    } else if (const auto errors = report.find("errors"); errors != report.end()) {
        if (refused_ || !errors->is_array()) {
            return;
        }
        refused_ = true;  // every worker reads the same content, so one list says it
        for (const Json& error : *errors) {
            errors_.push_back(error.is_string() ? error.get<std::string>() : error.dump());
        }
    } else if (const auto frames = number("frames")) {
        // Clamped to 0 because a negative count would read as not yet reported.
        frames_[static_cast<std::size_t>(worker)] = std::max(*frames, 0L);
    }
}

// The worker's own reason wins over how its process ended. Here and in stopped(), k must be a
// valid worker index, as it is not checked.
std::string SharedReport::Stopped(int k, const engine::WorkerEnd& end) const {
    const Worker& w = workers_[static_cast<std::size_t>(k)];
    std::string line = w.checking.empty() ? "a worker process stopped"
                                          : "the worker checking " + w.checking + " stopped";
    return line + ": " + (w.stopped.empty() ? end.how : w.stopped);
}

bool SharedReport::stopped(int k) const {
    return !workers_[static_cast<std::size_t>(k)].stopped.empty();
}

// printed_ catches up with levels_ only when there is no gap up to the highest position received;
// each worker must also have sent its frame count.
bool SharedReport::complete() const {
    return printed_ == levels_.size() &&
           std::none_of(frames_.begin(), frames_.end(), [](long f) { return f < 0; });
}

long SharedReport::passed() const {
    return std::count_if(levels_.begin(), levels_.end(),
                         [](const std::optional<Level>& l) { return l && l->passed; });
}

// Workers that have not reported add nothing: counts of 120, -1 and 30 give 150.
long SharedReport::frames() const {
    long total = 0;
    for (long f : frames_) {
        total += std::max(f, 0L);
    }
    return total;
}

}  // namespace game
