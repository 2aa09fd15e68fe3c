#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

namespace testing_support {

// The checkpoint counter in a write-ahead log's header: it moves each time the log starts over,
// which it does only after a checkpoint has copied it into the store. Header only, so the
// benchmarks can use it too.
inline std::uint32_t LogGeneration(const std::filesystem::path& log) {
    std::ifstream in(log, std::ios::binary);
    unsigned char header[16] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    return (std::uint32_t{header[12]} << 24) | (std::uint32_t{header[13]} << 16) |
           (std::uint32_t{header[14]} << 8) | header[15];
}

}  // namespace testing_support
