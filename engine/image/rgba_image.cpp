/*
 * Saves an RGBA image as a PNG through stb_image_write, logging the outcome either way.
 */
#include "engine/image/rgba_image.h"

#include <stb_image_write.h>

#include "engine/core/log.h"

namespace engine {

bool WritePng(const RgbaImage& image, const std::filesystem::path& file) {
    if (image.width <= 0 || image.height <= 0) {
        Log::Error("png: nothing to save for " + file.string());
        return false;
    }
    std::error_code ec;
    if (file.has_parent_path()) {
        // The error code keeps this from throwing; a folder that could not be made shows up as a
        // failed write below.
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    // The last argument is the row stride in bytes, so `pixels` must hold width x height x 4 bytes
    // without padding.
    const int ok = stbi_write_png(file.string().c_str(), image.width, image.height, 4,
                                  image.pixels.data(), image.width * 4);
    if (ok == 0) {
        Log::Error("png: cannot write " + file.string());
        return false;
    }
    Log::Info("png: saved " + file.string());
    return true;
}

}  // namespace engine
