#pragma once

#include <optional>
#include <string_view>

#include "engine/spline/spline_curve.h"

namespace game::content {

// The names level files give path types ("catmullrom", "bspline", "bezier", "linear"), one
// table for reading and writing them.
const char* PathTypeName(engine::SplineType type);
std::optional<engine::SplineType> PathTypeFromName(std::string_view name);

}  // namespace game::content
