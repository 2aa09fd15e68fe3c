#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/math.h"

namespace game::content {

// Walks one JSON document of ours and keeps the first problem as "FILE: FIELD: reason". Every
// reader returns false once it finds a problem, so callers chain them with &&.
class FieldReader {
  public:
    using Json = nlohmann::json;
    static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

    explicit FieldReader(std::filesystem::path file) : file_(std::move(file)) {}

    // Always false, so a caller can `return r.Fail(...)`. Only the first problem is kept.
    bool Fail(const std::string& field, const std::string& reason);
    const std::string& error() const { return error_; }
    const std::filesystem::path& file() const { return file_; }

    static std::string Child(const std::string& field, std::string_view key);
    static std::string Item(const std::string& field, std::size_t index);
    // A number as a person writes it: 100, 0.5, 1e+06.
    static std::string Decimal(double value);

    // Reads and parses the file.
    bool Parse(Json& out);

    // An object whose keys are all among `known`: a misspelt key is refused rather than
    // silently leaving its field at the default.
    bool Object(const Json& j, const std::string& field, std::initializer_list<const char*> known);
    bool Array(const Json& j, const std::string& field, std::size_t minimum,
               std::size_t maximum = kNoLimit);
    bool Int(const Json& j, const std::string& field, int minimum, int& out);
    bool Int(const Json& j, const std::string& field, int minimum, int maximum, int& out);
    // Numbers must be finite in the type they are read into.
    bool Number(const Json& j, const std::string& field, float& out);
    bool Number(const Json& j, const std::string& field, double& out);
    bool Bool(const Json& j, const std::string& field, bool& out);
    bool String(const Json& j, const std::string& field, std::string& out);
    // A point [x, z] whose coordinates lie within `range` of zero.
    bool Point(const Json& j, const std::string& field, float range, engine::Vec2& out);
    bool Points(const Json& j, const std::string& field, std::size_t minimum, std::size_t maximum,
                float range, std::vector<engine::Vec2>& out);
    bool Color(const Json& j, const std::string& field, engine::Vec4& out);

    // Runs `read` on the member when the object has it; an absent member keeps its default.
    template <class Read>
    static bool Optional(const Json& object, const char* key, Read read) {
        const auto it = object.find(key);
        return it == object.end() || read(*it);
    }
    template <class Read>
    bool Required(const Json& object, const std::string& field, const char* key, Read read) {
        const auto it = object.find(key);
        if (it == object.end()) {
            return Fail(Child(field, key), "is missing");
        }
        return read(*it);
    }

  private:
    std::filesystem::path file_;
    std::string error_;
};

}  // namespace game::content
