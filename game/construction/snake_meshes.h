#pragma once

#include <memory>

#include "engine/core/math.h"
#include "engine/mesh/mesh.h"
#include "engine/mesh/mesh_grid.h"

namespace game {

// Cross-section looks of the three body geometries.
enum class BodyStyle { Smooth = 1, Beaded = 2, Ridged = 3 };

// A body piece one unit long along +z (x right, y up), the path mesh lays one per path segment.
// Rings run from z = 0 upward, so a longer body starts with the vertices of a shorter one.
std::shared_ptr<engine::Mesh> MakeBodyMesh(BodyStyle style);

// Rings per unit of length and vertices per ring of a body piece.
inline constexpr int kBodyRingsPerUnit = 10;
inline constexpr int kBodyRingVertices = 17;  // the seam vertex is doubled for its second uv

// A rounded head, a little wider than the body, centred on its follower and facing +z.
std::shared_ptr<engine::Mesh> MakeHeadMesh();

// A closed ellipsoid with the given half extents, for eyes and pupils.
std::shared_ptr<engine::Mesh> MakeEllipsoidMesh(
    engine::Vec3 radii, int rings, int segments,
    engine::SurfaceLods lods = engine::SurfaceLods::Lit);

// A ring lying in the x-z plane around +y: `major` from the centre to the tube's middle, `minor`
// the tube's radius.
std::shared_ptr<engine::Mesh> MakeTorusMesh(float major, float minor, int segments = 32,
                                            int sides = 12);

// A flat ellipse in the x-z plane facing +y, for the emoji face.
std::shared_ptr<engine::Mesh> MakeDiscMesh(float radiusX, float radiusZ, int segments);

}  // namespace game
