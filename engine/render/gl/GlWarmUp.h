#pragma once
// Work a software GL driver does on first use of a path (mipmap generation, each shader
// variant's first draw) done once when the renderer starts, so it never lands inside a frame
// of play. Draws into a tiny image of its own and leaves the GL state as it found it.

namespace engine::gl {

class GlSurfacePrograms;

void WarmUpDriver(GlSurfacePrograms& surfaces, unsigned emptyVertexArray);

}  // namespace engine::gl
