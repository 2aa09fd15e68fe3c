#pragma once

namespace engine {

// What the last frame cost to draw: what it handed the GL driver and the time it took. A frame
// is counted from its events to the end of its swap, so a software driver's rasteriser threads,
// which finish the picture before the swap returns, are in `cpuMs`.
struct RenderStats {
    int triangles = 0;  // every triangle handed to the driver: world, shadows, interface, passes
    int drawCalls = 0;
    int worldTriangles = 0;
    int worldDrawCalls = 0;
    double cpuMs = 0.0;   // CPU time of the whole process (every thread)
    double wallMs = 0.0;  // wall time
    // The interface covered the whole screen with something opaque, so none of the world could
    // be seen. It is drawn all the same on every 20th such frame (see WindowDriver::Draw), and then
    // worldTriangles and worldDrawCalls count that hidden draw.
    bool worldHidden = false;
    const char* antialiasing = "none";  // "msaa4x", "fxaa" or "none"
};

}  // namespace engine
