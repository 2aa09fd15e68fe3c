#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// Shared by the fuzz targets: a private scratch folder for the files a loader must read, and a
// check that stops the run with a message libFuzzer keeps beside the input that broke it.
namespace fuzz {

// scripts/fuzz names a folder for the scratch folders (KNOTTED_FUZZ_SCRATCH) and removes it
// after each run, however the run ended: a crash, a timeout or the memory limit leave through
// _Exit, past the removal below.
inline const std::filesystem::path& Scratch() {
    static const std::filesystem::path dir = [] {
        // In memory where the machine has it: the store target syncs its files, and a sync on
        // disk costs more than the rest of a run.
        std::error_code ec;
        const char* named = std::getenv("KNOTTED_FUZZ_SCRATCH");
        const std::filesystem::path base = named && *named ? std::filesystem::path(named)
                                           : std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string pattern = base / "knotted-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::abort();
        }
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Scratch(), ec);
        });
        return std::filesystem::path(pattern);
    }();
    return dir;
}

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string_view Bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

#define FUZZ_REQUIRE(condition, what)                                        \
    do {                                                                     \
        if (!(condition)) {                                                  \
            std::fprintf(stderr, "fuzz check failed: %s (%s)\n", #condition, \
                         std::string(what).c_str());                         \
            std::abort();                                                    \
        }                                                                    \
    } while (false)

}  // namespace fuzz
