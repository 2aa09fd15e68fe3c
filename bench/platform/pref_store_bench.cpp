// Preference writes as play makes them (an exit coin), on a store in a folder on disk. A write
// commits to the write-ahead log without a sync; the log's checkpoints and the backups (with
// their syncs) run on the store's disk writer. Targets: no sync on the frame path, the worst of
// 10,000 writes at most 2 ms.
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/bench_once.h"
#include "engine/core/log.h"
#include "engine/platform/pref_store.h"
#include "tests/support/wal_header.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Beside the build, not in a memory-backed temporary folder, so syncs would cost what they
// cost on a device's storage.
fs::path BenchFolder() {
    return fs::current_path() / ("pref-store-bench-" + std::to_string(::getpid()));
}

// How long this thread has waited for a core, by the kernel's account (Linux); 0 elsewhere.
double ThreadQueuedMicros() {
    std::ifstream stat("/proc/thread-self/schedstat");
    unsigned long long ran = 0;
    unsigned long long queued = 0;
    stat >> ran >> queued;
    return static_cast<double>(queued) / 1e3;
}

double ThreadCpuMicros() {
    timespec t{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void BM_PreferenceWrite(benchmark::State& state) {
    const fs::path dir = BenchFolder();
    {
        auto store = engine::PrefStore::Open(dir);
        if (!store) {
            state.SkipWithError("no store could be opened");
            return;
        }
        int coins = 0;
        for (auto _ : state) {
            if (!store->SetInt("Coins", ++coins)) {
                const auto last = engine::Log::Last(1);
                state.SkipWithError(("a write failed: " + (last.empty() ? "" : last[0])).c_str());
                break;
            }
        }
        if (store->GetInt("Coins", -1) != coins) {
            state.SkipWithError("the last write did not stick");
        }
    }
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_PreferenceWrite)->Unit(benchmark::kMicrosecond);

// 10,000 writes, each timed on its own, with a backup asked for every 500 writes as scene
// changes ask for them: the worst write and the 99th percentile are what a frame can meet.
void BM_PreferenceWriteWorst(benchmark::State& state) {
    constexpr int kWrites = 10000;
    constexpr int kBackupEvery = 500;
    const int writes = bench::Iterations(kWrites) == 1 ? 2500 : kWrites;
    const fs::path dir = BenchFolder();
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(writes));
    // Of the slowest write: the thread's own CPU time, and how long it waited for a core (on a
    // loaded machine that wait is most of a slow write's wall time).
    double worstWall = 0.0;
    double worstCpu = 0.0;
    double worstQueued = 0.0;
    for (auto _ : state) {
        micros.clear();
        worstWall = 0.0;
        std::error_code ec;
        fs::remove_all(dir, ec);
        auto store = engine::PrefStore::Open(dir);
        if (!store || !store->Settle(std::chrono::seconds(10))) {
            state.SkipWithError("no store could be opened");
            return;
        }
        const fs::path log = dir / "prefs.db-wal";
        store->SetInt("Coins", 0);
        const std::uint32_t generation = testing_support::LogGeneration(log);
        for (int i = 1; i <= writes; ++i) {
            const double queuedStart = ThreadQueuedMicros();
            const auto start = Clock::now();
            const double cpuStart = ThreadCpuMicros();
            const bool ok = store->SetInt("Coins", i);
            const double wall =
                std::chrono::duration<double, std::micro>(Clock::now() - start).count();
            if (wall > worstWall) {
                worstWall = wall;
                worstCpu = ThreadCpuMicros() - cpuStart;
                worstQueued = ThreadQueuedMicros() - queuedStart;
            }
            micros.push_back(wall);
            if (!ok) {
                const auto last = engine::Log::Last(1);
                state.SkipWithError(
                    ("a write was not committed at once: " + (last.empty() ? "" : last[0]))
                        .c_str());
                return;
            }
            if (i % kBackupEvery == 0) {
                store->BackupSoon();
            }
        }
        if (store->GetInt("Coins", -1) != writes || !store->Settle(std::chrono::seconds(30))) {
            state.SkipWithError("the writes did not stick");
            return;
        }
        // Over 1,000 pages of log a checkpoint is due: the timed writes met it, or this no
        // longer measures what it names.
        store->SetInt("Coins", writes + 1);
        if (testing_support::LogGeneration(log) == generation) {
            state.SkipWithError("no checkpoint ran while the writes were timed");
            return;
        }
        store.reset();
        fs::remove_all(dir, ec);
    }
    std::sort(micros.begin(), micros.end());
    const auto at = [&micros](double share) {
        return micros[std::min(micros.size() - 1, static_cast<std::size_t>(share * micros.size()))];
    };
    state.counters["writes"] = static_cast<double>(micros.size());
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["worst_us"] = micros.back();
    state.counters["worst_cpu_us"] = worstCpu;
    state.counters["worst_queued_us"] = worstQueued;
}
BENCHMARK(BM_PreferenceWriteWorst)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
