/*
 * Builds triangle lists over a grid's existing vertices, skipping rings and columns for coarser
 * levels. AddRoundedSurfaceLods picks the steps, AddGridLod finds or creates the level, and
 * AppendGridTriangles adds to its indices. The mesh's version is not bumped here.
 */
#include "engine/mesh/mesh_grid.h"

#include <algorithm>

namespace engine {
namespace {

// 0, step, 2 step, ... and always count - 1.
template <class F>
void ForKept(int count, int step, F&& f) {
    // A step of 0 would never advance the loop. With count 6 and step 2 the pairs are (0,2),
    // (2,4), (4,5); a count below 2 gives none.
    step = std::max(1, step);
    for (int i = 0; i < count - 1; i += step) {
        f(i, std::min(i + step, count - 1));
    }
}

}  // namespace

void AppendGridTriangles(std::vector<std::uint32_t>& out, const MeshGrid& grid, int rowStep,
                         int columnStep) {
    const auto at = [&grid](int r, int c) {
        return grid.base + static_cast<std::uint32_t>(r * grid.columns + c);
    };
    ForKept(grid.rows, rowStep, [&](int r, int rNext) {
        ForKept(grid.columns, columnStep, [&](int c, int cNext) {
            const std::uint32_t a = at(r, c);
            const std::uint32_t b = at(r, cNext);
            const std::uint32_t d = at(rNext, c);
            const std::uint32_t e = at(rNext, cNext);
            // Both triangles share the diagonal b-d and wind the same way, which one-sided meshes
            // rely on.
            out.insert(out.end(), {a, b, d, b, e, d});
        });
    });
}

void AddGridLod(Mesh& mesh, std::size_t lod, const MeshGrid& grid, int rowStep, int columnStep,
                float maxPixelsPerUnit) {
    if (mesh.lods.size() <= lod) {
        mesh.lods.resize(lod + 1);
    }
    MeshLod& level = mesh.lods[lod];
    level.maxPixelsPerUnit = maxPixelsPerUnit;
    AppendGridTriangles(level.triangles, grid, rowStep, columnStep);
}

void AddRoundedSurfaceLods(Mesh& mesh, const MeshGrid& grid, SurfaceLods kind, int ringStep) {
    const int segments = grid.columns - 1;
    const int kept = kind == SurfaceLods::Lit ? kLitSegments : kFlatSegments;
    // 32 segments with 16 kept give steps of 2 and 4, so 16 and 8 corners around.
    const int around = std::max(1, segments / kept);
    AddGridLod(mesh, 0, grid, ringStep, around, kLodFinePixels);
    AddGridLod(mesh, 1, grid, ringStep, 2 * around, kLodCoarsePixels);
}

}  // namespace engine
