/*
 * Draws the ground of the enabled terrains that the camera's layers let through: the chunks inside
 * the view at a level chosen by distance, then the ring mesh if there is one. The constructor
 * builds all program variants, and a single failure turns Draw into a no-op. For each terrain,
 * Draw binds the textures, sorts the visible chunks by program, and calls Prepare whenever the
 * program changes. LoadLayers runs once, at the first terrain drawn, and PrepareAhead then uses
 * each draw to build a few meshes not yet needed.
 */
#include "engine/render/gl/GlTerrainPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/gl/GlContextLife.h"
#include "engine/render/gl/GlMesh.h"
#include "engine/render/gl/GlTerrainShaders.h"
#include "engine/render/gl/GlTextureCache.h"
#include "engine/render/gl/LightShaders.h"
#include "engine/scene/Terrain.h"
#include "engine/scene/TerrainMesher.h"

namespace engine::gl {

namespace {
// Unit 0 holds each terrain's splat map, unit 1 the sun's shadow map.
constexpr const char* kLayerTextures[] = {
    nullptr,
    nullptr,
    "Textures/Terrain/Grass",
    "Textures/Terrain/Dirt",
    "Textures/Terrain/Rock",
    "Textures/Terrain/Gravel",
};
// The layer names, _layers and _means are all indexed by texture unit, so the layers begin at 2
// and the first two slots stay without a file.
constexpr int kFirstLayer = 2;
constexpr int kUnits = 6;
// The limit applies per terrain and per Draw call, so two calls in a frame build up to 32. A
// terrain with 1024 meshes is finished after 64 calls.
constexpr int kMeshesAheadPerFrame = 16;

// The standard sRGB decoding: a short straight piece near black, then a power curve. An input of
// 0.5 gives about 0.214.
float SrgbToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

// The mean colour of a texture in linear light: its smallest mip level, read back once.
glm::vec3 MeanColour(unsigned texture) {
    // Without a texture, a middle grey stands in for the mean.
    if (texture == 0) {
        return glm::vec3(0.5f);
    }
    glBindTexture(GL_TEXTURE_2D, texture);
    GLint width = 1;
    GLint height = 1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    // The last mip level is the floor of log2 of the longer side: 1024 x 512 gives level 10, which
    // is 1 x 1. This relies on the texture having its full mip chain.
    const int top = static_cast<int>(std::floor(std::log2(std::max({width, height, 1}))));
    GLint topWidth = 1;
    GLint topHeight = 1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, top, GL_TEXTURE_WIDTH, &topWidth);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, top, GL_TEXTURE_HEIGHT, &topHeight);
    // At least one texel is allocated, so the division at the end never divides by zero.
    std::vector<float> texels(static_cast<std::size_t>(std::max(topWidth * topHeight, 1)) * 4u);
    glGetTexImage(GL_TEXTURE_2D, top, GL_RGBA, GL_FLOAT, texels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    glm::vec3 sum(0.0f);
    // The layers are loaded as plain data, so their texels are still sRGB encoded and must be
    // decoded before they are averaged.
    for (std::size_t i = 0; i + 3 < texels.size(); i += 4) {
        sum += glm::vec3(SrgbToLinear(texels[i]), SrgbToLinear(texels[i + 1]),
                         SrgbToLinear(texels[i + 2]));
    }
    return sum / static_cast<float>(texels.size() / 4u);
}
}  // namespace

GlTerrainPass::GlTerrainPass(const std::string& prelude) {
    // The ground is lit, tone mapped and encoded as the surfaces are, so it meets them in colour.
    std::string fragment(shaders::kLightFunctions);
    fragment += shaders::kTerrainFragment;
    // Assumed good until a variant fails. The early return then also skips the sampler, and Draw
    // and VariantProgram check _valid before using any program.
    _valid = true;
    for (int variant = 0; variant < kVariants; ++variant) {
        std::string defines = prelude;
        // The loop counter itself is the set of feature bits, the same value that Draw computes
        // for a chunk and uses as its index.
        defines += (variant & kDetailed) != 0 ? "#define DETAILED\n" : "";
        defines += (variant & kShadowed) != 0 ? "#define SHADOWED\n" : "";
        Program& p = _programs[static_cast<std::size_t>(variant)];
        if (!p.program.Build("terrain", defines, shaders::kTerrainVertex, fragment)) {
            Console::Error("The terrain shader does not build; the ground is not drawn");
            _valid = false;
            return;
        }
        const GlProgram& g = p.program;
        p.at = {
            g.Location("modelMatrix"),  g.Location("viewProjection"), g.Location("splatOrigin"),
            g.Location("farRing"),      g.Location("terrainOrigin"),  g.Location("towardLight"),
            g.Location("lightColor"),   g.Location("ambientLight"),   g.Location("cameraPosition"),
            g.Location("fogColor"),     g.Location("fogRange"),       g.Location("detailReach"),
            g.Location("shadowMatrix"), g.Location("shadowParams"),   g.Location("meanGrass"),
            g.Location("meanRock"),     g.Location("meanRoad")};
        // Sampler units are stored in the program, so setting them once here is enough and Prepare
        // leaves them out. The names must follow the unit order: splat map, shadow map, then the
        // four layers.
        g.Use();
        constexpr const char* kSamplers[] = {"splatMap", "shadowMap", "grassMap",
                                             "dirtMap",  "rockMap",   "roadMap"};
        for (int unit = 0; unit < kUnits; ++unit) {
            g.SetInt(g.Location(kSamplers[unit]), unit);
        }
    }
    glUseProgram(0);
    // One mip level per read, not a blend of two: half the texel reads on the ground, which
    // covers most of the picture.
    _context = GlContextLife::Current();
    // A sampler object overrides the filter and wrap of whatever texture shares its unit, so the
    // ground gets these settings without changing the cached textures for other users.
    glGenSamplers(1, &_sampler);
    glSamplerParameteri(_sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(_sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(_sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(_sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    _chunks.reserve(1024);
}

GlTerrainPass::~GlTerrainPass() {
    // Sampler names mean something only in the context that made them; in another one the number
    // is simply dropped.
    if (_sampler != 0 && _context == GlContextLife::Current()) {
        glDeleteSamplers(1, &_sampler);
    }
}

const GlProgram* GlTerrainPass::VariantProgram(int variant) const {
    if (!_valid || variant < 0 || variant >= kProgramCount) {
        return nullptr;
    }
    return &_programs[static_cast<std::size_t>(variant)].program;
}

// Plain numbers, not sRGB: the shader turns the filtered colour to linear itself, far cheaper
// on a software rasteriser than a decode of every texel.
void GlTerrainPass::Prefetch(GlTextureCache& textures) {
    // Uses the same layer names and the same TextureUse as LoadLayers, so the work started here
    // matches what is asked for there.
    for (Terrain* terrain : Terrain::AllEnabled()) {
        if (const TerrainData* data = terrain->Data()) {
            textures.Prefetch({{kLayerTextures[2], TextureUse::Data},
                               {kLayerTextures[3], TextureUse::Data},
                               {kLayerTextures[4], TextureUse::Data},
                               {kLayerTextures[5], TextureUse::Data},
                               {data->SplatTexture(), TextureUse::Data}});
        }
    }
}

void GlTerrainPass::PrepareAhead(Terrain& terrain, int columns, int rows) {
    // What the view needs is built as it is drawn; the rest a few meshes a frame, so the first
    // frame of a mission builds no more than it shows and flying about later builds nothing.
    const int total = columns * rows * TerrainMesher::kLevels;
    // The counter lives in the terrain and only goes up here, so each mesh is visited once, and
    // the loop costs nothing after the last.
    for (int n = 0; n < kMeshesAheadPerFrame && terrain.prepared < total; ++n) {
        const int index = terrain.prepared++;
        // The level varies fastest, then the column, then the row. With 3 levels and 4 columns,
        // index 17 is level 2 of chunk 5, which is column 1 in row 1.
        const int level = index % TerrainMesher::kLevels;
        const int chunk = index / TerrainMesher::kLevels;
        GlMesh::Prepare(terrain.ChunkMesh(chunk % columns, chunk / columns, level));
    }
}

void GlTerrainPass::LoadLayers(GlTextureCache& textures, const std::string& splat) {
    // Set for the whole pass and not per terrain: the layers are shared, while Draw follows the
    // splat map of each terrain separately.
    _layersLoaded = true;
    // Side by side, unless the scene's loading started them already.
    textures.Preload({{kLayerTextures[2], TextureUse::Data},
                      {kLayerTextures[3], TextureUse::Data},
                      {kLayerTextures[4], TextureUse::Data},
                      {kLayerTextures[5], TextureUse::Data},
                      {splat, TextureUse::Data}});
    for (int unit = kFirstLayer; unit < kUnits; ++unit) {
        _layers[unit] = textures.Get(kLayerTextures[unit], TextureUse::Data);
        // Reading a texture back makes the CPU wait for the GPU, so this belongs in the one-time
        // load and not in the drawing of a frame.
        _means[unit] = MeanColour(_layers[unit]);
    }
}

// Sets all the per-view and per-terrain uniforms of one program. Uniforms belong to their program,
// so this is needed after every switch, even within the same terrain.
void GlTerrainPass::Prepare(Program& p, const View& view, const glm::vec3& origin,
                            const glm::vec3& splatOrigin) const {
    const GlProgram& g = p.program;
    const Locations& at = p.at;
    g.Use();
    g.Set(at.viewProjection, view.viewProjection);
    g.Set(at.cameraPosition, view.cameraPosition);
    g.Set(at.towardLight, view.towardLight);
    g.Set(at.lightColor, view.lightColor);
    g.Set(at.ambientLight, view.ambientLight);
    g.Set(at.fogColor, view.fogColor);
    // With fog off, the range moves out to between 1e9 and 2e9, far past any ground in view, so no
    // separate variant without fog is needed.
    g.Set(at.fogRange, view.fog ? view.fogRange : glm::vec2(1e9f, 2e9f));
    g.Set(at.detailReach, kDetailReach);
    g.Set(at.shadowMatrix, view.shadowMatrix);
    g.Set(at.shadowParams, view.shadowParams);
    g.Set(at.meanGrass, _means[2]);
    g.Set(at.meanRock, _means[4]);
    g.Set(at.meanRoad, _means[5]);
    // Only the position is used: the terrain object's rotation and scale do not affect the ground,
    // which matches the culling in Draw.
    g.Set(at.model, glm::translate(glm::mat4(1.0f), origin));
    g.Set(at.terrainOrigin, origin);
    g.Set(at.splatOrigin, splatOrigin);
    // Program 0 also draws the ring and would keep the 1 set there, so the flag is cleared for
    // ordinary chunks.
    g.Set(at.farRing, 0.0f);
}

int GlTerrainPass::Draw(const Camera& camera, const View& view, GlTextureCache& textures) {
    _programBinds = 0;
    if (!_valid || Terrain::AllEnabled().empty()) {
        return 0;
    }
    int calls = 0;
    bool prepared = false;
    const Frustum frustum(view.viewProjection);
    for (Terrain* terrain : Terrain::AllEnabled()) {
        if (!terrain->HasGameObject()) {
            continue;
        }
        const GameObject& object = terrain->GetGameObject();
        if (!object.ActiveInHierarchy() || !camera.DrawsLayer(object.GetLayer())) {
            continue;
        }
        const TerrainData* data = terrain->Data();
        if (data == nullptr) {
            continue;
        }
        // Records that GL state has been touched, so the clean-up at the end runs only if some
        // terrain got this far.
        if (!prepared) {
            prepared = true;
            glFrontFace(GL_CW);
        }
        if (!_layersLoaded) {
            LoadLayers(textures, data->SplatTexture());
        }
        // The splat map is looked up again only when the path differs from the last one drawn;
        // terrains with different maps therefore look theirs up in turn.
        if (_splatPath != data->SplatTexture()) {
            _splatPath = data->SplatTexture();
            _splat = data->SplatTexture().empty()
                         ? 0u
                         : textures.Get(data->SplatTexture(), TextureUse::Data);
        }
        for (int unit = 0; unit < kUnits; ++unit) {
            // The shadow unit must not get _sampler: it would replace the map's own parameters,
            // including the depth comparison that shadow lookups depend on.
            if (unit == kShadowUnit) {
                continue;
            }
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
            glBindTexture(GL_TEXTURE_2D, unit == 0 ? _splat : _layers[unit]);
            glBindSampler(static_cast<GLuint>(unit), _sampler);
        }
        if (view.shadowMap != 0) {
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + kShadowUnit));
            glBindTexture(GL_TEXTURE_2D, view.shadowMap);
        }
        const glm::vec3 origin = object.GetTransform().GetPosition();
        const HeightGrid& near = data->Near();
        // A grid has one gap fewer than samples: 1025 samples 2 apart span 2048, and splatOrigin.z
        // becomes 1/2048. Only the X count is read, so the near grid is taken to be square.
        const float size = near.Cell() * static_cast<float>(near.SamplesX() - 1);
        const glm::vec3 splatOrigin(near.Corner().x, near.Corner().y + size, 1.0f / size);
        const int columns = terrain->ChunksX();
        const int rows = terrain->ChunksZ();
        const float radius = terrain->ChunkRadius();
        // Kept at 1 or more, since a step of zero would stay zero when doubled and send any chunk
        // away from the camera to the coarsest level.
        const float step = std::max(terrain->lodDistance * view.lodScale, 1.0f);
        // Emptied for each terrain, because the origin and splat map sent with its chunks are its
        // own.
        _chunks.clear();
        for (int cz = 0; cz < rows; ++cz) {
            for (int cx = 0; cx < columns; ++cx) {
                const glm::vec3 centre = origin + terrain->ChunkCentre(cx, cz);
                if (!frustum.IntersectsSphere(centre, radius)) {
                    continue;
                }
                const float distance = glm::length(centre - view.cameraPosition);
                int level = 0;
                // Each level reaches twice as far as the one before. With a step of 200, a chunk
                // at 500 passes 200 and 400 but not 800 and gets level 2, if there are that many
                // levels.
                for (float reach = step; distance > reach && level + 1 < TerrainMesher::kLevels;
                     reach *= 2.0f) {
                    ++level;
                }
                const GlMesh* gpu = GlMesh::Prepare(terrain->ChunkMesh(cx, cz, level));
                if (gpu == nullptr) {
                    continue;
                }
                // The nearest the chunk's sphere comes to the camera, negative when the camera is
                // inside it. A chunk 120 away with a radius of 50 counts as 70, so it gets detail
                // or shadows as soon as part of it may need them.
                const float nearest = distance - radius;
                const int variant =
                    (nearest < kDetailReach ? kDetailed : 0) |
                    (view.shadowMap != 0 && nearest < view.shadowReach ? kShadowed : 0);
                _chunks.push_back({variant, distance, gpu});
            }
        }
        // By program, the costlier (nearer) ones first, and nearest first within each.
        std::sort(_chunks.begin(), _chunks.end(), [](const Chunk& a, const Chunk& b) {
            // Drawing near ground first lets the depth test drop hidden ground behind it before it
            // is shaded.
            return a.variant != b.variant ? a.variant > b.variant : a.distance < b.distance;
        });
        // No variant is -1, so the first chunk always sets up its program. Variants in the order
        // 3, 3, 1, 0 cost three binds for four draws.
        int bound = -1;
        for (const Chunk& chunk : _chunks) {
            if (chunk.variant != bound) {
                bound = chunk.variant;
                Prepare(_programs[static_cast<std::size_t>(bound)], view, origin, splatOrigin);
                ++_programBinds;
            }
            chunk.mesh->Draw();
            ++calls;
        }
        if (const Mesh* ring = terrain->RingMesh()) {
            if (const GlMesh* gpu = GlMesh::Prepare(*ring)) {
                Program& p = _programs[0];
                // Needed even if the last chunk used program 0, because there may have been no
                // chunk at all. It also clears farRing, so the flag has to be set after it.
                Prepare(p, view, origin, splatOrigin);
                ++_programBinds;
                p.program.Set(p.at.farRing, 1.0f);
                gpu->Draw();
                ++calls;
            }
        }
        // Runs after this terrain's own draws and even when no chunk was in view, so the building
        // ahead goes on while the camera looks elsewhere.
        PrepareAhead(*terrain, columns, rows);
    }
    if (prepared) {
        // A sampler left bound would override the filter and wrap of textures that later passes
        // put on these units.
        for (int unit = 0; unit < kUnits; ++unit) {
            glBindSampler(static_cast<GLuint>(unit), 0);
        }
        glActiveTexture(GL_TEXTURE0);
    }
    return calls;
}

}  // namespace engine::gl
