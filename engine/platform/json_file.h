#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/file_read.h"

namespace engine {

// Reads and parses one JSON document from a regular file of at most `cap` bytes. Returns an
// empty string on success, else the reason (without the path): cannot be opened, not a regular
// file, over the cap, not valid JSON. Nothing escapes as an exception.
std::string ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out,
                         std::size_t cap = kContentFileCap);

// `value` as JSON text that is always valid UTF-8: bytes of a broken sequence in a string (a
// file name or a parser's message quoting a broken file) come out as U+FFFD instead of the
// exception a plain dump throws.
std::string JsonText(const nlohmann::json& value, int indent = -1);

}  // namespace engine
