#pragma once

#include <cstdint>
#include <vector>

#include "engine/mesh/mesh.h"

namespace engine {

// A surface laid out as a grid: `rows` rings of `columns` vertices each, ring after ring from
// vertex `base`. Cell (r, c) is the quad between vertices r, r + 1 and c, c + 1, split into two
// triangles facing along (c + 1 - c) x (r + 1 - r), the way the mesh makers wind their surfaces.
struct MeshGrid {
    std::uint32_t base = 0;
    int rows = 0;
    int columns = 0;
};

// Appends the grid's triangles keeping every `rowStep`-th ring and every `columnStep`-th vertex
// of a ring; the last ring and the last vertex of each ring are always kept, so the coarse
// surface spans the whole grid (a doubled seam stays closed).
void AppendGridTriangles(std::vector<std::uint32_t>& out, const MeshGrid& grid, int rowStep = 1,
                         int columnStep = 1);

// Adds a level of detail made of the grids' triangles at those steps (or extends the mesh's
// `lod`-th level when it exists, for a mesh made of several grids).
void AddGridLod(Mesh& mesh, std::size_t lod, const MeshGrid& grid, int rowStep, int columnStep,
                float maxPixelsPerUnit);

// The levels of detail of a rounded surface: up to kLodFinePixels pixels per unit (a phone-sized
// window shows about 28) every `ringStep`-th ring, and around each ring no more vertices than a lit
// surface needs: its outline is found from how its normal turns toward the silhouette, which
// fewer than kLitSegments corners a ring would bend. A flat-coloured one (an eye) shows only
// its outline, which its rings make from straight above, and keeps kFlatSegments. Up to
// kLodCoarsePixels, and for shadows (soft-edged and flat: one level coarser than their surface),
// half of those around.
inline constexpr float kLodFinePixels = 48.0f;
inline constexpr float kLodCoarsePixels = 20.0f;
inline constexpr int kLitSegments = 16;
inline constexpr int kFlatSegments = 8;
enum class SurfaceLods { Lit, FlatColoured };
void AddRoundedSurfaceLods(Mesh& mesh, const MeshGrid& grid, SurfaceLods kind = SurfaceLods::Lit,
                           int ringStep = 2);

}  // namespace engine
