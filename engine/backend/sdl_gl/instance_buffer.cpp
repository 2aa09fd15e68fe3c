/*
 * Streams per-instance data into one GL buffer and aims vertex attributes at it. Upload creates
 * the buffer on first use, so it has to run before Point, which records that buffer in the bound
 * vertex array.
 */
#include "engine/backend/sdl_gl/instance_buffer.h"

#include "engine/backend/sdl_gl/gl_api.h"

#include <algorithm>
#include <cstdint>

namespace engine {

InstanceBuffer::~InstanceBuffer() {
    glDeleteBuffers(1, &buffer_);
}

void InstanceBuffer::Upload(const std::vector<InstanceData>& instances) {
    if (buffer_ == 0) {
        glGenBuffers(1, &buffer_);
    }
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::size_t bytes = instances.size() * sizeof(InstanceData);
    // Orphaned each frame, so writing never waits on the frame still drawing from it.
    capacity_ = std::max({capacity_, bytes, sizeof(InstanceData) * 64});
    // Capacity never shrinks and starts at 64 instances: uploads of 10, 100 and 10 allocate 64,
    // 100 and 100.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    if (bytes > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

void InstanceBuffer::Point(std::size_t first, bool setUp) const {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    const std::uintptr_t base = first * sizeof(InstanceData);
    for (unsigned k = 0; k < kAttributes; ++k) {
        const GLuint index = kFirstAttribute + k;
        if (setUp) {
            glEnableVertexAttribArray(index);
            glVertexAttribDivisor(index, 1);
        }
        // With a buffer bound, the pointer is a byte offset. An instance is 144 bytes, so for
        // first = 3, attribute 8 (k = 2) starts at 432 + 32 = 464.
        glVertexAttribPointer(index, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                              reinterpret_cast<const void*>(base + k * 4 * sizeof(float)));
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace engine
