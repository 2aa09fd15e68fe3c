#pragma once

#include <vector>

#include "engine/backend/sdl_gl/bone_texture.h"
#include "engine/backend/sdl_gl/draw_batches.h"
#include "engine/backend/sdl_gl/draw_tally.h"
#include "engine/backend/sdl_gl/gl_program.h"
#include "engine/backend/sdl_gl/gpu_mesh_cache.h"
#include "engine/backend/sdl_gl/instance_buffer.h"
#include "engine/backend/sdl_gl/surface_programs.h"
#include "engine/core/bounds.h"
#include "engine/core/math.h"
#include "engine/render/draw_plan.h"
#include "engine/render/draw_queue.h"

namespace engine {

class Camera;
class Engine;
class Renderer;

// Draws the world with OpenGL: each enabled camera in rising depth clears to its background
// colour, then every live renderer it sees is drawn, higher sorting orders over lower ones
// wherever they cross while each body still hides its own far side.
//
// Things drawn alike (one mesh at one level of detail: every head of the board, every body of
// one length, every eye) go out in one instanced draw whatever their sorting orders, each
// order on its own depth layer (engine::DrawPlan), so a crowded board costs a few dozen draws.
// A mesh that shows small on screen is drawn with its coarser triangles (Mesh::lods).
//
// A renderer with a shadow height drops a soft shadow onto what lies under it: every shadow of
// the frame goes out in the shadow pass, a level of detail coarser than its surface and made of
// the surface's upper half only, by a program that carries only what a shadow needs.
//
// Skinned bodies are bent on the GPU: their rest mesh and weights are uploaded once for all the
// bodies that share them, and the frame's bone matrices go up in one texture.
class WorldRenderer {
  public:
    WorldRenderer() = default;
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Compiles the surface programs; false (logged) when the driver refuses them.
    bool Init(const char* glslHeader);
    // Draws into the bound framebuffer of `width` × `height` pixels.
    void Draw(Engine& engine, int width, int height);
    // What the last Draw handed the driver.
    const DrawTally& tally() const { return tally_; }

  private:
    // What one instanced draw shares.
    struct Kind {
        const GpuMeshCache::Entry* gpu = nullptr;
        int level = 0;
        shaders::SurfaceVariant variant;
        bool fromAbove = false;  // only the triangles that can face a camera looking down
        bool cull = false;
        bool mirrored = false;
        bool operator==(const Kind&) const = default;
    };
    // A queued renderer as this frame draws it, worked out once for every camera.
    struct Prepared {
        const GpuMeshCache::Entry* gpu = nullptr;  // null: nothing to draw
        Mat4 model{1.0f};
        Bounds bounds;
        float scale = 1.0f;  // the model's largest axis scale
        // Where the mesh's up points in the world (every bone's, for a body), or nothing when
        // its parts point different ways.
        Vec3 up{0.0f};
        int layer = 0;
        int firstBone = -1;
        bool opaque = true;
        bool cull = false;
        bool mirrored = false;
    };

    void Prepare();
    void PrepareRenderer(Renderer& renderer, Prepared& out);
    void DrawCamera(const Camera& camera, int height);
    // The frame's depth span for `viewProjection` as the shader's uDepth.
    Vec3 DepthRange(const Mat4& viewProjection) const;
    int KindOf(const Kind& kind);
    void AddInstance(const Renderer& renderer, const Prepared& prepared, bool shadow);
    void Issue(const DrawPlan::Draw& draw);
    // Sets the camera's uniforms in `program` (in use) unless this camera has already.
    void SetCamera(const GlProgram& program);
    void SetFacing(bool cull, bool mirrored);

    DrawQueue queue_;
    GpuMeshCache meshes_;
    DrawBatches batches_;
    DrawTally tally_;
    SurfacePrograms programs_;
    InstanceBuffer instances_;
    BoneTexture bones_;
    DrawPlan plan_;
    std::vector<Prepared> prepared_;
    std::vector<Kind> kinds_;
    std::vector<InstanceData> instanceData_;   // by plan payload
    std::vector<InstanceData> upload_;         // in drawing order
    std::vector<const GlProgram*> cameraSet_;  // programs that have this camera's uniforms
    const Camera* camera_ = nullptr;
    Mat4 viewProjection_{1.0f};
    Vec3 depth_{0.0f};
    int layers_ = 1;
    bool culling_ = false;
    bool mirrored_ = false;
};

}  // namespace engine
