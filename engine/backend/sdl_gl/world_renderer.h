#pragma once

#include "engine/backend/sdl_gl/draw_batches.h"
#include "engine/backend/sdl_gl/gl_program.h"
#include "engine/backend/sdl_gl/gpu_mesh_cache.h"
#include "engine/core/math.h"
#include "engine/render/draw_queue.h"

namespace engine {

class Camera;
class Engine;
struct Material;
class Mesh;
class Renderer;
class SkinnedMeshRenderer;

// Draws the world with OpenGL: each enabled camera in rising depth clears to its background
// colour, then every live renderer is drawn in sorting order. Depth is cleared between sorting
// orders, so a higher order lies over a lower one wherever they cross while each body still
// hides its own far side.
//
// A renderer with a shadow height drops a soft shadow onto what lies under it: the shadows of a
// sorting order are drawn before its renderers, by a program that carries only what a shadow needs.
//
// Skinned bodies are bent on the GPU: their rest mesh and weights are uploaded once, and each
// draw hands the bone matrices of the frame to the vertex shader.
class WorldRenderer {
  public:
    WorldRenderer() = default;
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // Compiles the surface programs; false (logged) when the driver refuses them.
    bool Init(const char* glslHeader);
    // Draws into the bound framebuffer of `width` × `height` pixels.
    void Draw(Engine& engine, int width, int height);

  private:
    // Camera uniforms are set once per camera; this sets the renderer's own in `program`, which
    // is in use.
    void DrawRenderer(Renderer& renderer, const GlProgram& program);
    // The drop shadows of the queued renderers [from, to), which share one sorting order.
    void DrawShadows(std::size_t from, std::size_t to);
    // False when the body cannot be skinned here (too many bones) and needs the CPU.
    bool DrawSkinned(SkinnedMeshRenderer& body, const GlProgram& program);
    void SetSurface(const GlProgram& program, const Material& material, const Mat4& model,
                    const Mesh& mesh);
    // Back faces of a one-sided mesh are skipped; a mirroring model matrix turns its faces over.
    void SetFacing(bool oneSided, const Mat4& model);
    // Draws the bound surface, handing the driver its work in batches.
    void DrawElements(const GpuMeshCache::Entry& gpu);

    DrawQueue queue_;
    GpuMeshCache meshes_;
    DrawBatches batches_;
    GlProgram surface_;
    GlProgram shadow_;
    unsigned bonesBuffer_ = 0;
    bool culling_ = false;
    bool mirrored_ = false;
};

}  // namespace engine
