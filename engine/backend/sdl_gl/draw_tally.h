#pragma once

namespace engine {

// The draws one part of a frame handed the driver, for the frame's render stats.
struct DrawTally {
    int triangles = 0;
    int drawCalls = 0;

    void Add(int drawTriangles) {
        triangles += drawTriangles;
        ++drawCalls;
    }
    void Reset() { *this = DrawTally{}; }
};

}  // namespace engine
