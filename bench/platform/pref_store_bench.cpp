// One preference write as a tap makes it (the exit coin), on a store in a folder on disk: the
// write-ahead log commits without a sync, so this stays far below a frame. Target: no fsync on
// the frame path, a write well under 0.1 ms.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "engine/platform/pref_store.h"

namespace {

namespace fs = std::filesystem;

// Beside the build, not in a memory-backed temporary folder, so syncs would cost what they
// cost on a device's storage.
fs::path BenchFolder() {
    return fs::current_path() / ("pref-store-bench-" + std::to_string(::getpid()));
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
                state.SkipWithError("a write failed");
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

}  // namespace
