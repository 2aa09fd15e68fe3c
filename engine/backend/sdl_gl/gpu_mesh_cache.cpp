#include "engine/backend/sdl_gl/gpu_mesh_cache.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/mesh/renderer.h"

namespace engine {
namespace {

enum Attribute : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kColor = 3 };

bool Valid(const Mesh& mesh) {
    const std::size_t n = mesh.vertices.size();
    return std::all_of(mesh.triangles.begin(), mesh.triangles.end(),
                       [n](std::uint32_t i) { return i < n; });
}

template <class T>
std::size_t Bytes(const std::vector<T>& v) {
    return v.size() * sizeof(T);
}

// Points attribute `index` at `bytes` of data at `offset`, or gives it a constant when the mesh
// has no such array.
void BindArray(GLuint index, int components, std::size_t bytes, std::size_t offset,
               const float* fallback) {
    if (bytes > 0) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, 0,
                              reinterpret_cast<const void*>(offset));
    } else {
        glDisableVertexAttribArray(index);
        glVertexAttrib4fv(index, fallback);
    }
}

}  // namespace

GpuMeshCache::~GpuMeshCache() {
    for (auto& [renderer, entry] : entries_) {
        Release(entry);
    }
}

void GpuMeshCache::Release(Entry& entry) {
    glDeleteVertexArrays(1, &entry.vao);
    glDeleteBuffers(1, &entry.vertexBuffer);
    glDeleteBuffers(1, &entry.indexBuffer);
    entry.vao = entry.vertexBuffer = entry.indexBuffer = 0;
}

const GpuMeshCache::Entry* GpuMeshCache::Prepare(Renderer& renderer, const Mesh& mesh) {
    Entry& entry = entries_[&renderer];
    const std::shared_ptr<Component> self = renderer.shared_from_this();
    if (entry.owner.lock() != self) {
        Release(entry);
        entry = Entry{};
        entry.owner = self;
    }
    if (entry.mesh != &mesh || entry.version != mesh.version()) {
        entry.mesh = &mesh;
        entry.version = mesh.version();
        entry.broken = !Valid(mesh);
        if (entry.broken) {
            Log::Error("renderer " + renderer.name() + ": mesh \"" + mesh.name +
                       "\" has triangle indexes past its vertices; not drawn");
        } else {
            Upload(entry, mesh);
        }
    }
    if (entry.broken || entry.indexCount == 0) {
        return nullptr;
    }
    return &entry;
}

void GpuMeshCache::Upload(Entry& entry, const Mesh& mesh) {
    if (entry.vao == 0) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vertexBuffer);
        glGenBuffers(1, &entry.indexBuffer);
    }
    const std::size_t n = mesh.vertices.size();
    const std::size_t posBytes = Bytes(mesh.vertices);
    const std::size_t normalBytes = mesh.normals.size() == n ? Bytes(mesh.normals) : 0;
    const std::size_t uvBytes = mesh.uv.size() == n ? Bytes(mesh.uv) : 0;
    const std::size_t colorBytes = mesh.colors.size() == n ? Bytes(mesh.colors) : 0;
    const std::size_t total = posBytes + normalBytes + uvBytes + colorBytes;
    const std::size_t indexBytes = Bytes(mesh.triangles);
    const GLenum usage = mesh.dynamic ? GL_STREAM_DRAW : GL_STATIC_DRAW;

    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vertexBuffer);
    // Growing reallocates; otherwise the old storage is orphaned or overwritten in place so a
    // streaming mesh does not wait on the frame still drawing from it.
    if (total > entry.vertexBytes || mesh.dynamic) {
        entry.vertexBytes = std::max(total, entry.vertexBytes);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(entry.vertexBytes), nullptr, usage);
    }
    std::size_t offset = 0;
    auto put = [&offset](const void* data, std::size_t bytes) {
        const std::size_t at = offset;
        if (bytes > 0) {
            glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(at),
                            static_cast<GLsizeiptr>(bytes), data);
        }
        offset += bytes;
        return at;
    };
    static constexpr float kUp[4] = {0.0f, 1.0f, 0.0f, 0.0f};
    static constexpr float kZero[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr float kWhite[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    BindArray(kPosition, 3, posBytes, put(mesh.vertices.data(), posBytes), kZero);
    BindArray(kNormal, 3, normalBytes, put(mesh.normals.data(), normalBytes), kUp);
    BindArray(kUv, 2, uvBytes, put(mesh.uv.data(), uvBytes), kZero);
    BindArray(kColor, 4, colorBytes, put(mesh.colors.data(), colorBytes), kWhite);

    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indexBuffer);
    if (indexBytes > entry.indexBytes || mesh.dynamic) {
        entry.indexBytes = std::max(indexBytes, entry.indexBytes);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(entry.indexBytes), nullptr,
                     usage);
    }
    if (indexBytes > 0) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes),
                        mesh.triangles.data());
    }
    glBindVertexArray(0);
    entry.indexCount = static_cast<int>(mesh.triangles.size());
}

void GpuMeshCache::Sweep() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            Release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
