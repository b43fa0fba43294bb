/*
 * Hands out one surface program per feature combination, compiled when first asked for and cached
 * with its uniform locations.
 */
#include "engine/render/gl/GlSurfacePrograms.h"

#include "engine/render/gl/StandardShaders.h"

namespace engine::gl {

GlSurfacePrograms::Variant* GlSurfacePrograms::Get(unsigned features) {
    // The mask keeps the index inside the eight slots; kLit with kFog is 1 + 4, slot 5.
    Variant& v = _variants[features & 7u];
    if (!v.tried) {
        // Set before the build, so a variant that fails is not compiled again on every call.
        v.tried = true;
        std::string prelude = _prelude;
        prelude += (features & kLit) != 0 ? "#define LIT\n" : "";
        prelude += (features & kTextured) != 0 ? "#define TEXTURED\n" : "";
        prelude += (features & kFog) != 0 ? "#define FOG\n" : "";
        if (v.program.Build("surface", prelude, shaders::kSurfaceVertex,
                            shaders::kSurfaceFragment)) {
            const GlProgram& p = v.program;
            // Values go in by position and must follow the field order of at.
            v.at = {p.Location("modelMatrix"),    p.Location("normalMatrix"),
                    p.Location("viewProjection"), p.Location("tiling"),
                    p.Location("color"),          p.Location("mainTexture"),
                    p.Location("towardLight"),    p.Location("lightColor"),
                    p.Location("ambientLight"),   p.Location("cameraPosition"),
                    p.Location("fogColor"),       p.Location("fogRange")};
        }
    }
    return v.program.IsValid() ? &v : nullptr;
}

}  // namespace engine::gl
