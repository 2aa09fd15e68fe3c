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
// Returns, per child, whether it ran `work` to the end (it may have crashed or been killed).
std::vector<bool> RunWorkerProcesses(int count,
                                     const std::function<void(int, const SendLine&)>& work,
                                     const std::function<void(int, std::string_view)>& onLine);

}  // namespace engine
