#pragma once
// Work a software GL driver does on first use of a path (mipmap generation, each shader
// variant's first draw) done once when the renderer starts, so it never lands inside a frame
// of play. Draws into a tiny image of its own and leaves the GL state as it found it.

#include <initializer_list>

namespace engine::gl {

class GlProgram;
class GlSurfacePrograms;

// `passes` are the renderer's other programs (shadow map, sky), each drawn once as well.
void WarmUpDriver(GlSurfacePrograms& surfaces, std::initializer_list<const GlProgram*> passes,
                  unsigned emptyVertexArray);

}  // namespace engine::gl
