#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

// An RGBA image, rows from the top.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
};

// Writes a PNG, creating missing folders; false (logged) on failure.
bool WritePng(const RgbaImage& image, const std::filesystem::path& file);

}  // namespace engine
