#include "engine/platform/worker_processes.h"

#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Each worker sends its lines; the caller hears every one, each worker's in the order sent, and
// learns which worker did not run to its end.
TEST(WorkerProcessesTest, EveryLineArrivesInItsWorkersOrderAndAWorkerThatDiesIsNamed) {
    struct Case {
        const char* what;
        int workers;
        int dies;     // the worker that leaves halfway, -1 for none
        int crashes;  // the worker that aborts halfway, -1 for none
    };
    const Case cases[] = {
        {"no workers", 0, -1, -1},
        {"one", 1, -1, -1},
        {"three", 3, -1, -1},
        {"the middle one of three dies", 3, 1, -1},
        {"the last one of three crashes", 3, -1, 2},
    };
    // More than a pipe holds at once, so the caller must read while the workers still write.
    constexpr int kLines = 3000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::vector<std::string>> heard(static_cast<std::size_t>(c.workers));
        const std::vector<engine::WorkerEnd> finished = engine::RunWorkerProcesses(
            c.workers,
            [&c](int k, const engine::SendLine& send) {
                for (int i = 0; i < kLines; ++i) {
                    if (k == c.dies && i == kLines / 2) {
                        std::_Exit(3);
                    }
                    if (k == c.crashes && i == kLines / 2) {
                        std::abort();
                    }
                    send(std::to_string(k) + ":" + std::to_string(i) + std::string(40, '.'));
                }
            },
            [&heard](int k, std::string_view line) {
                heard.at(static_cast<std::size_t>(k)).emplace_back(line);
            });
        ASSERT_EQ(finished.size(), static_cast<std::size_t>(c.workers));
        for (int k = 0; k < c.workers; ++k) {
            const auto& lines = heard[static_cast<std::size_t>(k)];
            const bool stopped = k == c.dies || k == c.crashes;
            const engine::WorkerEnd& end = finished[static_cast<std::size_t>(k)];
            EXPECT_EQ(end.finished, !stopped) << "worker " << k;
            EXPECT_EQ(end.how, k == c.dies      ? "exited with status 3"
                               : k == c.crashes ? "killed by signal 6 (Aborted)"
                                                : "finished");
            ASSERT_EQ(lines.size(), static_cast<std::size_t>(stopped ? kLines / 2 : kLines))
                << "worker " << k;
            for (std::size_t i = 0; i < lines.size(); ++i) {
                ASSERT_EQ(lines[i],
                          std::to_string(k) + ":" + std::to_string(i) + std::string(40, '.'));
            }
        }
    }
}

}  // namespace
