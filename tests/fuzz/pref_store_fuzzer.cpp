// Any bytes as the preference file, its backup, or both: the store always opens, and what it
// holds survives closing and opening again, and copying into a fresh store.

#include <map>

#include "engine/platform/pref_store.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using engine::PrefStore;

void Clear(const fs::path& dir) {
    std::error_code ec;
    fs::remove_all(dir, ec);
    fs::create_directories(dir, ec);
}

std::map<std::string, int> Reopened(const fs::path& dir) {
    auto store = PrefStore::Open(dir);
    FUZZ_REQUIRE(store, "a store that opened once does not open again");
    return store->All();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte says where the rest goes.
    const int where = data[0] % 3;
    const std::string_view bytes = fuzz::Bytes(data + 1, size - 1);
    const fs::path dir = fuzz::Scratch() / "store";
    Clear(dir);
    if (where != 1) {
        fuzz::WriteFile(dir / PrefStore::kFileName, bytes);
    }
    if (where != 0) {
        fuzz::WriteFile(dir / PrefStore::kBackupName, bytes);
    }
    std::map<std::string, int> held;
    {
        auto store = PrefStore::Open(dir);
        FUZZ_REQUIRE(store, "a writable folder gave no store");
        held = store->All();
        // A store that can be read but not written (a newer file format, say) plays on in memory
        // and must say why; any other opened store takes the write.
        if (store->SetInt("Coins", 7)) {
            held["Coins"] = 7;
        } else {
            FUZZ_REQUIRE(!store->savingProblem().empty(), "a write refused without a reason");
        }
    }
    FUZZ_REQUIRE(Reopened(dir) == held, "the store changed between runs");

    const fs::path copy = fuzz::Scratch() / "copy";
    Clear(copy);
    {
        auto store = PrefStore::Open(copy);
        for (const auto& [key, value] : held) {
            FUZZ_REQUIRE(store->SetInt(key, value), key);
        }
    }
    FUZZ_REQUIRE(Reopened(copy) == held, "a copied store reads differently");
    return 0;
}
