#include "engine/platform/json_file.h"

namespace engine {

std::string ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::size_t cap) {
    const FileRead read = ReadWholeFile(file, cap);
    if (!read.ok) {
        return read.error;
    }
    // nlohmann reports a broken document, and a number beyond double range, only by throwing;
    // every one of its exceptions is a content problem here.
    try {
        out = nlohmann::json::parse(read.text);
    } catch (const nlohmann::json::exception& e) {
        return std::string("is not valid JSON (") + e.what() + ")";
    }
    return {};
}

std::string JsonText(const nlohmann::json& value, int indent) {
    return value.dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
