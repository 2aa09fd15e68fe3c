#pragma once

#include "engine/backend/sdl_gl/gl_program.h"
#include "engine/backend/sdl_gl/gpu_mesh_cache.h"
#include "engine/core/math.h"
#include "engine/render/draw_queue.h"

namespace engine {

class Camera;
class Engine;
class Material;
class Renderer;
class SkinnedMeshRenderer;

// Draws the world with OpenGL: each enabled camera in rising depth clears to its background
// colour, then every live renderer is drawn in sorting order. Depth is cleared between sorting
// orders, so a higher order lies over a lower one wherever they cross while each body still
// hides its own far side.
//
// A renderer with a shadow height drops a soft shadow onto what lies under it first.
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
    // Camera uniforms are set once per camera; this sets the renderer's own.
    void DrawRenderer(Renderer& renderer);
    // The renderer's drop shadow, before the renderer itself.
    void DrawShadow(Renderer& renderer);
    // False when the body cannot be skinned here (too many bones) and needs the CPU.
    bool DrawSkinned(SkinnedMeshRenderer& body);
    void SetSurface(const Material& material, const Mat4& model);
    // Draws the bound surface and flushes now and then; see kTrianglesPerFlush.
    void DrawElements(const GpuMeshCache::Entry& gpu);

    DrawQueue queue_;
    GpuMeshCache meshes_;
    GlProgram surface_;
    unsigned bonesBuffer_ = 0;
    int trianglesSinceFlush_ = 0;
};

}  // namespace engine
