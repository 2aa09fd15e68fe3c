#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Hands one line (without its newline) from a worker to the process that started it.
using SendLine = std::function<void(std::string_view)>;

// Runs `work(k, send)` for k = 0 .. count - 1, each in a child process forked from this one, and
// passes every line a child sends to `onLine(k, line)` here as it arrives; one child's lines
// keep their order. Each child has a copy of this process and leaves without running exit
// hooks once `work` returns, so nothing it holds is torn down twice. Call it with no other
// thread running: a forked child has only the thread that forked it. Where processes cannot be
// forked the work runs here, one after another.
//
// How a worker ended: whether it ran `work` to the end, and if not how it went ("exited with
// status 3", "killed by signal 11 (Segmentation fault)").
struct WorkerEnd {
    bool finished = false;
    std::string how;
};

// Returns, per child, how it ended (it may have crashed or been killed).
std::vector<WorkerEnd> RunWorkerProcesses(int count,
                                          const std::function<void(int, const SendLine&)>& work,
                                          const std::function<void(int, std::string_view)>& onLine);

}  // namespace engine
