/*
 * Translates spline types to level-file names and back by scanning one table in both directions.
 */
#include "game/content/path_type_names.h"

#include <utility>

namespace game::content {
namespace {

constexpr std::pair<std::string_view, engine::SplineType> kTypes[] = {
    {"catmullrom", engine::SplineType::CatmullRom},
    {"bspline", engine::SplineType::BSpline},
    {"bezier", engine::SplineType::Bezier},
    {"linear", engine::SplineType::Linear},
};

}  // namespace

const char* PathTypeName(engine::SplineType type) {
    for (const auto& [name, t] : kTypes) {
        if (t == type) {
            // Each row is built from a literal, so data() is a terminated string that outlives the
            // call.
            return name.data();
        }
    }
    // A type without a row is written as "catmullrom", so the first row doubles as the fallback.
    return kTypes[0].first.data();
}

std::optional<engine::SplineType> PathTypeFromName(std::string_view name) {
    for (const auto& [n, type] : kTypes) {
        if (n == name) {
            return type;
        }
    }
    return std::nullopt;
}

}  // namespace game::content
