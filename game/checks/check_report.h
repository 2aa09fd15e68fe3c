#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/worker_processes.h"

namespace game {

// What a process checking part of a catalogue tells the one that prints the report, one JSON
// object a line. Every line is valid UTF-8 whatever bytes its text quotes (a broken level file's
// name or the parser's account of it): a byte that breaks UTF-8 reads as U+FFFD.
std::string StartingLine(int position, std::string_view title, std::string_view file);
// `tally`: what the level's play-outs counted, handed to the report's tally as it is.
std::string LevelLine(int position, std::string_view text, bool passed,
                      const nlohmann::json& tally = nullptr);
std::string ErrorsLine(const std::vector<std::string>& errors);
std::string FramesLine(long frames);
std::string StoppedLine(std::string_view reason);

// The report of a check shared by several processes, put back in catalogue order: each level's
// text is printed as soon as every level before it is in. A line that is not one of the above
// (or names a position no catalogue could have) is passed over.
class SharedReport {
  public:
    // Beyond what a catalogue file under its size cap could list.
    static constexpr long kMaxPosition = 1'000'000;

    // `onTally` hears the tally of every level line that carries one.
    SharedReport(int workers, std::ostream& out,
                 std::function<void(const nlohmann::json&)> onTally = {});

    void Take(int worker, std::string_view line);

    // Why worker `k` did not finish its share, naming the level it was checking.
    std::string Stopped(int k, const engine::WorkerEnd& end) const;
    // Worker `k` gave up on its own, with a reason.
    bool stopped(int k) const;

    bool refused() const { return refused_; }
    const std::vector<std::string>& errors() const { return errors_; }
    // Every worker ran to its end and no level is missing.
    bool complete() const;
    std::size_t levels() const { return levels_.size(); }
    long passed() const;
    long frames() const;

  private:
    struct Level {
        std::string text;
        bool passed = false;
    };
    struct Worker {
        std::string checking;  // the level whose check started and has not ended
        std::string stopped;   // why the worker gave up, in its own words
    };
    std::ostream& out_;
    std::function<void(const nlohmann::json&)> onTally_;
    std::vector<std::optional<Level>> levels_;
    std::size_t printed_ = 0;
    bool refused_ = false;
    std::vector<std::string> errors_;
    std::vector<long> frames_;
    std::vector<Worker> workers_;
};

}  // namespace game
