#pragma once
// Whether the GL context that GPU objects were made in still exists. GPU copies of meshes and
// shaders can outlive the renderer (a mesh held past the engine's end); they delete their GL
// names only while the context they were made in is current.

namespace engine::gl {

class GlContextLife {
public:
    GlContextLife() = delete;

    static void Begin() {
        ++_generation;
        _alive = true;
    }
    static void End() { _alive = false; }
    // 0 when no context is alive.
    static int Current() { return _alive ? _generation : 0; }

private:
    static inline int _generation = 0;
    static inline bool _alive = false;
};

}  // namespace engine::gl
