#pragma once

#include <memory>

#include "engine/mesh/mesh.h"

namespace engine {

// Small meshes made in code, with normals and uv.

// A capsule along +z: two hemispheres of `radius` joined by a cylinder `length` long, centred on
// the origin. A length of 0 gives a sphere.
std::shared_ptr<Mesh> MakeCapsule(float radius, float length, int segments = 32, int rings = 16);

// A flat rectangle in the x-z plane facing +y, centred on the origin, uv 0..1 across it.
std::shared_ptr<Mesh> MakePlane(float width, float depth);

}  // namespace engine
