#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace engine {

// Size caps for what we read whole into memory. Content files are a few hundred kilobytes at
// most; scenarios are short scripts. A file beyond its cap is a mistake (or /dev/zero linked in
// its place), never something to read.
inline constexpr std::size_t kContentFileCap = 4u << 20;
inline constexpr std::size_t kScenarioFileCap = 16u << 20;
// The baked skinning data is the one large content file we ship.
inline constexpr std::size_t kSkinningFileCap = 64u << 20;

struct FileRead {
    bool ok = false;
    std::string text;
    std::string error;  // why it could not be read, without the path
};

// Reads a regular file whole, up to `cap` bytes. Devices, FIFOs, sockets and folders are refused
// without blocking, and a file that grows past the cap while it is read is refused too.
FileRead ReadWholeFile(const std::filesystem::path& file, std::size_t cap);

}  // namespace engine
