#pragma once
// A terrain asset read from disk: the description (JSON) beside its maps, the near height map
// (16-bit PNG) at full detail, the far ring's coarse map around it, and the splat map's
// resources path for the renderer. Loading either succeeds whole or says why it did not.

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/scene/HeightGrid.h"

namespace engine {

class TerrainData {
public:
    // `folder` holds the maps the description names; `resourcesFolder` is that folder as a
    // resources path ("Terrain"). Null with `error` set when anything is missing or malformed.
    static std::unique_ptr<TerrainData> Load(const std::filesystem::path& folder,
                                             const std::string& resourcesFolder,
                                             const nlohmann::json& description, std::string& error);

    const HeightGrid& Near() const { return _near; }
    // Empty when the asset has no far ring.
    const HeightGrid& Far() const { return _far; }
    // The far ring's samples strictly inside this centred square lie under the near map.
    float FarInnerSquare() const { return _farInner; }
    // Resources path of the splat texture (no extension), empty without one; it covers the
    // near map's square.
    const std::string& SplatTexture() const { return _splat; }

private:
    HeightGrid _near;
    HeightGrid _far;
    float _farInner = 0.0f;
    std::string _splat;
};

}  // namespace engine
