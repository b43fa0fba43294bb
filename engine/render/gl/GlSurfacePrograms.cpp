/*
 * Builds the surface shader on demand, one program for each combination of feature bits. Get turns
 * the bits into defines placed after the prelude, compiles once and keeps the uniform locations
 * beside the program.
 */
#include "engine/render/gl/GlSurfacePrograms.h"

#include "engine/render/gl/LightShaders.h"
#include "engine/render/gl/StandardShaders.h"

namespace engine::gl {

GlSurfacePrograms::Variant* GlSurfacePrograms::Get(unsigned features) {
    // The bits are the slot number: kLit with kFog is 1 + 4 = 5. The remainder keeps larger values
    // inside the array, so 16 lands on slot 0.
    Variant& v = _variants[features % kVariantCount];
    if (!v.tried) {
        v.tried = true;
        std::string prelude = _prelude;
        // The defines follow the prelude because GLSL wants its version line first.
        prelude += (features & kLit) != 0 ? "#define LIT\n" : "";
        prelude += (features & kTextured) != 0 ? "#define TEXTURED\n" : "";
        prelude += (features & kFog) != 0 ? "#define FOG\n" : "";
        // Shadows fall only on lit surfaces.
        prelude +=
            (features & (kShadowed | kLit)) == (kShadowed | kLit) ? "#define SHADOWED\n" : "";
        // The light functions go in front, since GLSL needs a function declared before it is
        // called.
        std::string fragment(shaders::kLightFunctions);
        fragment += shaders::kSurfaceFragment;
        if (v.program.Build("surface", prelude, shaders::kSurfaceVertex, fragment)) {
            const GlProgram& p = v.program;
            // Filled by position, in the order of the members of Variant::at.
            v.at = {p.Location("modelMatrix"),
                    p.Location("normalMatrix"),
                    p.Location("viewProjection"),
                    p.Location("tiling"),
                    p.Location("color"),
                    p.Location("mainTexture"),
                    p.Location("towardLight"),
                    p.Location("lightColor"),
                    p.Location("ambientLight"),
                    p.Location("cameraPosition"),
                    p.Location("fogColor"),
                    p.Location("fogRange"),
                    p.Location("groundAmbientLight"),
                    p.Location("exposure"),
                    p.Location("shadowMap"),
                    p.Location("shadowMatrix"),
                    p.Location("shadowParams")};
        }
    }
    return v.program.IsValid() ? &v : nullptr;
}

}  // namespace engine::gl
