#pragma once
// What the 3D pass of one frame asked of the GPU, counted as it goes (plain ints, reset at the
// start of every frame) so a benchmark or a debug overlay can read it without a profiler.

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;         // of the surface draws
    int programBinds = 0;      // surface programs made current
    int textureBinds = 0;      // surface textures bound
    int vertexArrayBinds = 0;  // meshes bound
    int instances = 0;         // copies drawn by instanced draws
};

}  // namespace engine
