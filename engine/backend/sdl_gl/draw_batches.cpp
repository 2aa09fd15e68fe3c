#include "engine/backend/sdl_gl/draw_batches.h"

#include "engine/backend/sdl_gl/gl_api.h"

#include <cstdint>

namespace engine {
namespace {

// A batch that has not drawn in this long is left to the driver rather than hanging the frame.
constexpr std::uint64_t kWaitLimitNs = 1'000'000'000;

}  // namespace

DrawBatches::~DrawBatches() {
    for (void* fence : fences_) {
        if (fence) {
            glDeleteSync(static_cast<GLsync>(fence));
        }
    }
}

void DrawBatches::Add(int triangles) {
    if constexpr (!gl::kClientWaitOnFences) {
        return;
    }
    triangles_ += triangles;
    if (triangles_ < kTrianglesPerBatch) {
        return;
    }
    triangles_ = 0;
    GLsync end = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    void*& oldest = fences_[static_cast<std::size_t>(next_)];
    if (oldest) {
        glClientWaitSync(static_cast<GLsync>(oldest), 0, kWaitLimitNs);
        glDeleteSync(static_cast<GLsync>(oldest));
    }
    oldest = end;
    next_ = (next_ + 1) % kBatchesWaiting;
}

}  // namespace engine
