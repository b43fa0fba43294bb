#pragma once
// The surface shader in its variants: lit or unlit, textured or not, with or without fog, in
// the sun's shadow or not. Each
// is built on first use and keeps its uniform locations.

#include <array>
#include <cstdint>
#include <string>

#include "engine/render/gl/GlProgram.h"

namespace engine::gl {

class GlSurfacePrograms {
public:
    enum Feature : unsigned { kLit = 1, kTextured = 2, kFog = 4, kShadowed = 8 };
    static constexpr unsigned kVariantCount = 16;

    struct Variant {
        GlProgram program;
        struct {
            int model, normalMatrix, viewProjection, tiling, color, mainTexture, towardLight,
                lightColor, ambientLight, cameraPosition, fogColor, fogRange;
            int groundAmbientLight, exposure, shadowMap, shadowMatrix, shadowParams;
        } at{};
        std::uint64_t cameraStamp = 0;  // the camera whose uniforms it holds
        bool tried = false;
    };

    explicit GlSurfacePrograms(std::string prelude) : _prelude(std::move(prelude)) {}

    // Null when that variant does not build (said once).
    Variant* Get(unsigned features);

private:
    std::string _prelude;
    std::array<Variant, kVariantCount> _variants;
};

}  // namespace engine::gl
