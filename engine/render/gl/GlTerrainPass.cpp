#include "engine/render/gl/GlTerrainPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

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
// Unit 0 holds each terrain's splat map.
constexpr const char* kLayerTextures[] = {
    nullptr,
    "Textures/Terrain/Grass",
    "Textures/Terrain/Dirt",
    "Textures/Terrain/Rock",
    "Textures/Terrain/Gravel",
};
constexpr const char* kSamplers[] = {"splatMap", "grassMap", "dirtMap", "rockMap", "roadMap"};
constexpr int kUnits = 5;
constexpr int kMeshesAheadPerFrame = 16;
}  // namespace

GlTerrainPass::GlTerrainPass(const std::string& prelude) {
    // The ground is lit, tone mapped and encoded as the surfaces are, so it meets them in colour.
    std::string fragment(shaders::kLightFunctions);
    fragment += shaders::kTerrainFragment;
    if (!_program.Build("terrain", prelude, shaders::kTerrainVertex, fragment)) {
        Console::Error("The terrain shader does not build; the ground is not drawn");
        return;
    }
    // One mip level per read, not a blend of two: half the texel reads on the ground, which
    // covers most of the picture.
    _context = GlContextLife::Current();
    glGenSamplers(1, &_sampler);
    glSamplerParameteri(_sampler, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_NEAREST);
    glSamplerParameteri(_sampler, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glSamplerParameteri(_sampler, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glSamplerParameteri(_sampler, GL_TEXTURE_WRAP_T, GL_REPEAT);
    _at.model = _program.Location("modelMatrix");
    _at.viewProjection = _program.Location("viewProjection");
    _at.splatOrigin = _program.Location("splatOrigin");
    _at.farRing = _program.Location("farRing");
    _at.terrainOrigin = _program.Location("terrainOrigin");
    _at.towardLight = _program.Location("towardLight");
    _at.lightColor = _program.Location("lightColor");
    _at.ambientLight = _program.Location("ambientLight");
    _at.cameraPosition = _program.Location("cameraPosition");
    _at.fogColor = _program.Location("fogColor");
    _at.fogRange = _program.Location("fogRange");
}

GlTerrainPass::~GlTerrainPass() {
    if (_sampler != 0 && _context == GlContextLife::Current()) {
        glDeleteSamplers(1, &_sampler);
    }
}

void GlTerrainPass::PrepareAhead(Terrain& terrain, int columns, int rows) {
    // What the view needs is built as it is drawn; the rest a few meshes a frame, so the first
    // frame of a mission builds no more than it shows and flying about later builds nothing.
    const int total = columns * rows * TerrainMesher::kLevels;
    for (int n = 0; n < kMeshesAheadPerFrame && terrain.prepared < total; ++n) {
        const int index = terrain.prepared++;
        const int level = index % TerrainMesher::kLevels;
        const int chunk = index / TerrainMesher::kLevels;
        GlMesh::Prepare(terrain.ChunkMesh(chunk % columns, chunk / columns, level));
    }
}

void GlTerrainPass::Prefetch(GlTextureCache& textures) {
    for (Terrain* terrain : Terrain::AllEnabled()) {
        if (const TerrainData* data = terrain->Data()) {
            textures.Prefetch({{kLayerTextures[1], TextureUse::Surface},
                               {kLayerTextures[2], TextureUse::Surface},
                               {kLayerTextures[3], TextureUse::Surface},
                               {kLayerTextures[4], TextureUse::Surface},
                               {data->SplatTexture(), TextureUse::Data}});
        }
    }
}

int GlTerrainPass::Draw(const Camera& camera, const View& view, GlTextureCache& textures) {
    if (!_program.IsValid() || Terrain::AllEnabled().empty()) {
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
        if (!prepared) {
            prepared = true;
            _program.Use();
            if (!_samplersSet) {
                _samplersSet = true;
                for (int unit = 0; unit < kUnits; ++unit) {
                    _program.SetInt(_program.Location(kSamplers[unit]), unit);
                }
            }
            _program.Set(_at.viewProjection, view.viewProjection);
            _program.Set(_at.cameraPosition, view.cameraPosition);
            _program.Set(_at.towardLight, view.towardLight);
            _program.Set(_at.lightColor, view.lightColor);
            _program.Set(_at.ambientLight, view.ambientLight);
            _program.Set(_at.fogColor, view.fogColor);
            _program.Set(_at.fogRange, view.fog ? view.fogRange : glm::vec2(1e9f, 2e9f));
            glFrontFace(GL_CW);
        }
        if (!_layersLoaded) {
            _layersLoaded = true;
            textures.Preload({{kLayerTextures[1], TextureUse::Surface},
                              {kLayerTextures[2], TextureUse::Surface},
                              {kLayerTextures[3], TextureUse::Surface},
                              {kLayerTextures[4], TextureUse::Surface},
                              {data->SplatTexture(), TextureUse::Data}});
            for (int unit = 1; unit < kUnits; ++unit) {
                _layers[unit] = textures.Get(kLayerTextures[unit], TextureUse::Surface);
            }
        }
        if (_splatPath != data->SplatTexture()) {
            _splatPath = data->SplatTexture();
            _splat = data->SplatTexture().empty()
                         ? 0u
                         : textures.Get(data->SplatTexture(), TextureUse::Data);
        }
        for (int unit = 0; unit < kUnits; ++unit) {
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
            glBindTexture(GL_TEXTURE_2D, unit == 0 ? _splat : _layers[unit]);
            glBindSampler(static_cast<GLuint>(unit), _sampler);
        }
        const glm::vec3 origin = object.GetTransform().GetPosition();
        const glm::mat4 model = glm::translate(glm::mat4(1.0f), origin);
        _program.Set(_at.model, model);
        _program.Set(_at.terrainOrigin, origin);
        const HeightGrid& near = data->Near();
        const float size = near.Cell() * static_cast<float>(near.SamplesX() - 1);
        _program.Set(_at.splatOrigin,
                     glm::vec3(near.Corner().x, near.Corner().y + size, 1.0f / size));
        _program.Set(_at.farRing, 0.0f);
        const int columns = terrain->ChunksX();
        const int rows = terrain->ChunksZ();
        const float radius = terrain->ChunkRadius();
        const float step = std::max(terrain->lodDistance, 1.0f);
        for (int cz = 0; cz < rows; ++cz) {
            for (int cx = 0; cx < columns; ++cx) {
                const glm::vec3 centre = origin + terrain->ChunkCentre(cx, cz);
                if (!frustum.IntersectsSphere(centre, radius)) {
                    continue;
                }
                const float distance = glm::length(centre - view.cameraPosition);
                int level = 0;
                for (float reach = step; distance > reach && level + 1 < TerrainMesher::kLevels;
                     reach *= 2.0f) {
                    ++level;
                }
                if (const GlMesh* gpu = GlMesh::Prepare(terrain->ChunkMesh(cx, cz, level))) {
                    gpu->Draw();
                    ++calls;
                }
            }
        }
        if (const Mesh* ring = terrain->RingMesh()) {
            if (const GlMesh* gpu = GlMesh::Prepare(*ring)) {
                _program.Set(_at.farRing, 1.0f);
                gpu->Draw();
                ++calls;
            }
        }
        PrepareAhead(*terrain, columns, rows);
    }
    if (prepared) {
        for (int unit = 0; unit < kUnits; ++unit) {
            glBindSampler(static_cast<GLuint>(unit), 0);
        }
        glActiveTexture(GL_TEXTURE0);
    }
    return calls;
}

}  // namespace engine::gl
