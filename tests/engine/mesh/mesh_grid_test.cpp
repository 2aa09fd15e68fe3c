/*
 * Checks how grids of vertices become triangle lists, at full detail and with rows and columns
 * skipped, and how the reduced lists are gathered as levels of a mesh. Only the first test fixes
 * the exact order of indices. The others compare index counts and the set of grid vertices
 * touched, so they hold whatever order the triangles come in.
 */
#include "engine/mesh/mesh_grid.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using engine::MeshGrid;

// The grid vertices a triangle list touches, as (row, column).
std::set<std::pair<int, int>> Touched(const std::vector<std::uint32_t>& triangles,
                                      const MeshGrid& grid) {
    std::set<std::pair<int, int>> out;
    for (std::uint32_t v : triangles) {
        // Undoes the index layout, base + row * columns + column: with base 10 and 3 columns,
        // vertex 14 is offset 4, so row 1, column 1.
        const int i = static_cast<int>(v - grid.base);
        out.insert({i / grid.columns, i % grid.columns});
    }
    return out;
}

TEST(MeshGridTest, FullGridIsTwoTrianglesACellWoundAlongColumnsThenRows) {
    const MeshGrid grid{10, 2, 3};
    std::vector<std::uint32_t> out;
    engine::AppendGridTriangles(out, grid);
    // Two rows of three vertices make two cells; the first is 10, 11, 13 and 11, 14, 13.
    const std::vector<std::uint32_t> expected = {10, 11, 13, 11, 14, 13, 11, 12, 14, 12, 15, 14};
    EXPECT_EQ(out, expected);
}

TEST(MeshGridTest, CoarseGridsKeepEveryStepAndAlwaysTheLastRingAndVertex) {
    struct Case {
        int rows, columns, rowStep, columnStep;
        std::vector<int> keptRows, keptColumns;
    };
    const Case cases[] = {
        {11, 17, 2, 2, {0, 2, 4, 6, 8, 10}, {0, 2, 4, 6, 8, 10, 12, 14, 16}},
        {11, 17, 2, 4, {0, 2, 4, 6, 8, 10}, {0, 4, 8, 12, 16}},
        // Steps that do not divide the grid end on its last ring and vertex.
        {12, 21, 2, 4, {0, 2, 4, 6, 8, 10, 11}, {0, 4, 8, 12, 16, 20}},
        {6, 11, 4, 3, {0, 4, 5}, {0, 3, 6, 9, 10}},
    };
    for (const Case& c : cases) {
        const MeshGrid grid{0, c.rows, c.columns};
        std::vector<std::uint32_t> out;
        engine::AppendGridTriangles(out, grid, c.rowStep, c.columnStep);
        // Kept lines bound one cell fewer than their number: 6 rows and 9 columns give 5 * 8 = 40
        // cells, so 240 indices.
        const std::size_t cells = (c.keptRows.size() - 1) * (c.keptColumns.size() - 1);
        EXPECT_EQ(out.size(), cells * 6) << c.rows << "x" << c.columns;
        std::set<std::pair<int, int>> expected;
        for (int r : c.keptRows) {
            for (int col : c.keptColumns) {
                expected.insert({r, col});
            }
        }
        EXPECT_EQ(Touched(out, grid), expected) << c.rows << "x" << c.columns;
    }
}

TEST(MeshGridTest, RoundedSurfacesGetAFineAndACoarseLevelForSmallerSizes) {
    engine::Mesh mesh;
    const MeshGrid grid{0, 11, 17};
    // Positions are left unset, as these checks look only at indices.
    mesh.vertices.resize(11 * 17);
    engine::AppendGridTriangles(mesh.triangles, grid);
    engine::AddRoundedSurfaceLods(mesh, grid);
    ASSERT_EQ(mesh.lods.size(), 2u);
    EXPECT_GT(mesh.lods[0].maxPixelsPerUnit, mesh.lods[1].maxPixelsPerUnit);
    EXPECT_LT(mesh.lods[0].triangles.size(), mesh.triangles.size());
    EXPECT_LT(mesh.lods[1].triangles.size(), mesh.lods[0].triangles.size());
    // A lit ring keeps its 16 corners at the fine level, a flat-coloured one 8.
    const auto around = [](const engine::Mesh& m, std::size_t lod, const MeshGrid& g) {
        std::set<int> columns;
        for (const auto& [row, column] : Touched(m.lods[lod].triangles, g)) {
            columns.insert(column);
        }
        // The last column closes the ring and is no further corner, so 17 columns touched mean 16
        // corners.
        return columns.size() - 1;
    };
    EXPECT_EQ(around(mesh, 0, grid), 16u);
    EXPECT_EQ(around(mesh, 1, grid), 8u);
    engine::Mesh flat;
    flat.vertices.resize(11 * 17);
    engine::AddRoundedSurfaceLods(flat, grid, engine::SurfaceLods::FlatColoured, 5);
    EXPECT_EQ(around(flat, 0, grid), 8u);
    EXPECT_EQ(around(flat, 1, grid), 4u);
    // Passing 5 keeps rows 0, 5 and 10: two bands of eight cells, each cell two triangles of three
    // indices.
    EXPECT_EQ(flat.lods[0].triangles.size(), 2u * 8u * 2u * 3u);
    // A second grid of the same mesh extends the same levels.
    const MeshGrid second{11 * 17, 3, 3};
    // The second grid's base is the old vertex count, so its nine vertices go right behind the
    // first grid's.
    mesh.vertices.resize(mesh.vertices.size() + 9);
    const std::size_t before = mesh.lods[0].triangles.size();
    engine::AddRoundedSurfaceLods(mesh, second);
    EXPECT_EQ(mesh.lods.size(), 2u);
    // Twelve indices are two cells, half of the four that a 3 by 3 grid has at full detail.
    EXPECT_EQ(mesh.lods[0].triangles.size(), before + 12);
}

}  // namespace
