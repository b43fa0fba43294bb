/*
 * Draws the scattered copies with instancing, in a lit pass (Draw) and a shadow pass
 * (DrawShadowCasters). Both go through Ready, which has the Vegetation place its copies and
 * rebuilds its GlInstancedData when the version or the GL context has changed. For each kind the
 * cells are then culled into _runs, a scratch list shared by both passes, and each run becomes one
 * instanced draw from the kind's instance buffer. Shader programs are built on first need and
 * kept, including the fact that a build failed. GL calls are made throughout, so the context must
 * be current.
 */
#include "engine/render/gl/GlInstancedPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <memory>
#include <span>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Vegetation.h"
#include "engine/render/gl/GlContextLife.h"
#include "engine/render/gl/InstancedShaders.h"
#include "engine/render/gl/LightShaders.h"
#include "engine/render/gl/StandardShaders.h"

namespace engine::gl {

namespace {
// The instance list is uploaded as it lies in memory, so a change to VegetationInstance must be
// matched by the attribute setup in PointInstances.
constexpr GLsizei kInstanceStride = sizeof(VegetationInstance);
constexpr int kFloatsPerVertex = 10;   // position 3, normal 3, colour 4
constexpr float kFadeFraction = 0.2f;  // of the draw distance, over which far copies shrink

glm::vec2 Fade(float drawDistance) {
    // The floor of 1 keeps the division finite for a zero or negative distance. A distance of 300
    // gives a fading band of 60 m, passed on as 1/60.
    const float distance = std::max(drawDistance, 1.0f);
    return {distance, 1.0f / (kFadeFraction * distance)};
}
}  // namespace

// A Vegetation's copies on the GPU: per kind an instance buffer, and the model's parts as one
// mesh (in the model's space, coloured per vertex) with a vertex array that reads both.
class GlInstancedData final : public MeshGpuData {
public:
    struct Part {
        unsigned vao = 0, vertices = 0, indices = 0;
        int indexCount = 0;
    };
    // Both parts read the same instance buffer, so a cell can switch model without its copies
    // being stored twice.
    struct Kind {
        unsigned instances = 0;
        Part near;
        Part far;  // vao 0 without a far model
    };

    ~GlInstancedData() override {
        // Names from an ended context mean nothing in a newer one and could belong to other
        // objects there, so they are dropped without a GL call. Context 0 means that no context
        // was alive when the data was made.
        if (context == 0 || context != GlContextLife::Current()) {
            return;
        }
        for (Kind& kind : kinds) {
            for (Part* part : {&kind.near, &kind.far}) {
                if (part->vao == 0) {
                    continue;
                }
                glDeleteVertexArrays(1, &part->vao);
                glDeleteBuffers(1, &part->vertices);
                glDeleteBuffers(1, &part->indices);
            }
            // Deleted once per kind, outside the loop over parts, because near and far share it.
            glDeleteBuffers(1, &kind.instances);
        }
    }

    // Ready compares these two with the current context and the Vegetation's version to decide
    // whether the buffers can be kept.
    int context = 0;
    std::uint64_t version = 0;
    std::vector<Kind> kinds;
};

namespace {

// Makes the instance attributes start at copy `first`, because glDrawElementsInstanced has no
// argument for a first instance. The settings go into the bound vertex array, so the part's own
// must be bound before the call. For a run that begins at copy 100, position and scale start at
// byte 3200, tint and yaw at 3216.
void PointInstances(unsigned buffer, int first) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const auto offset = static_cast<std::size_t>(first) * sizeof(VegetationInstance);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(offset));
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, kInstanceStride,
                          reinterpret_cast<const void*>(offset + 4 * sizeof(float)));
}

// All the model's parts as one mesh, each vertex with its part's colour, so a kind is one
// draw per run of cells whatever its materials.
GlInstancedData::Part UploadModel(std::span<const Vegetation::Kind::Part> sources,
                                  unsigned instances) {
    GlInstancedData::Part part;
    std::vector<float> vertices;
    std::vector<std::uint32_t> indices;
    for (const Vegetation::Kind::Part& source : sources) {
        const Mesh& mesh = *source.mesh;
        // Indices are local to each mesh, so they are shifted by the vertices already merged:
        // after a part with 24 vertices, index 0 of the next becomes 24.
        const auto first = static_cast<std::uint32_t>(vertices.size() / kFloatsPerVertex);
        // The inverse transpose keeps normals perpendicular to their surface when a node is scaled
        // unevenly.
        const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(source.placement));
        for (std::size_t i = 0; i < mesh.Vertices().size(); ++i) {
            const glm::vec3 p = glm::vec3(source.placement * glm::vec4(mesh.Vertices()[i], 1.0f));
            // A mesh without normals is lit as if it faced up in its own space. Normalising
            // afterwards removes the length that the matrix adds.
            const glm::vec3 n = glm::normalize(
                normalMatrix * (mesh.Normals().empty() ? glm::vec3(0, 1, 0) : mesh.Normals()[i]));
            // Vertex colours, where a mesh has them, multiply the part's colour rather than
            // replace it.
            glm::vec4 c = source.color;
            if (!mesh.Colors().empty()) {
                c *= mesh.Colors()[i];
            }
            vertices.insert(vertices.end(), {p.x, p.y, p.z, n.x, n.y, n.z, c.x, c.y, c.z, c.w});
        }
        for (const std::uint32_t index : mesh.Indices()) {
            indices.push_back(first + index);
        }
    }
    glGenVertexArrays(1, &part.vao);
    glGenBuffers(1, &part.vertices);
    glGenBuffers(1, &part.indices);
    glBindVertexArray(part.vao);
    glBindBuffer(GL_ARRAY_BUFFER, part.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)),
                 vertices.data(), GL_STATIC_DRAW);
    // The element buffer binding belongs to the vertex array, so this must happen while part.vao
    // is bound, and the buffer must not be unbound before the vertex array is.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, part.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = kFloatsPerVertex * sizeof(float);
    glEnableVertexAttribArray(0);
    // Each attribute remembers the array buffer bound at the time of this call, so the three
    // vertex attributes are set before PointInstances binds the instance buffer.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(6 * sizeof(float)));
    glEnableVertexAttribArray(4);
    glEnableVertexAttribArray(5);
    // A divisor of 1 advances these attributes once per copy instead of once per vertex.
    glVertexAttribDivisor(4, 1);
    glVertexAttribDivisor(5, 1);
    PointInstances(instances, 0);
    glBindVertexArray(0);
    part.indexCount = static_cast<int>(indices.size());
    return part;
}

}  // namespace

GlInstancedPass::GlInstancedPass(std::string prelude) : _prelude(std::move(prelude)) {}

GlInstancedPass::~GlInstancedPass() = default;

GlInstancedPass::Program* GlInstancedPass::Variant(bool fog, bool shadowed) {
    // Bit 0 stands for fog and bit 1 for shadows, so fog with shadows uses slot 3.
    Program& p = _variants[(fog ? 1u : 0u) | (shadowed ? 2u : 0u)];
    if (!p.tried) {
        // Set before the build, so a shader that fails is reported once and not compiled again on
        // every frame.
        p.tried = true;
        std::string prelude = _prelude;
        // The defines must come before the shader text that tests them, since the preprocessor
        // reads from top to bottom.
        prelude += "#define LIT\n";
        prelude += fog ? "#define FOG\n" : "";
        prelude += shadowed ? "#define SHADOWED\n" : "";
        std::string fragment(shaders::kLightFunctions);
        fragment += shaders::kSurfaceFragment;
        if (p.program.Build("instanced", prelude, shaders::kInstancedVertex, fragment)) {
            const GlProgram& g = p.program;
            p.viewProjection = g.Location("viewProjection");
            p.cameraPosition = g.Location("cameraPosition");
            p.fade = g.Location("fade");
            p.color = g.Location("color");
            p.towardLight = g.Location("towardLight");
            p.lightColor = g.Location("lightColor");
            p.ambientLight = g.Location("ambientLight");
            p.groundAmbientLight = g.Location("groundAmbientLight");
            p.exposure = g.Location("exposure");
            p.fogColor = g.Location("fogColor");
            p.fogRange = g.Location("fogRange");
            p.shadowMap = g.Location("shadowMap");
            p.shadowMatrix = g.Location("shadowMatrix");
            p.shadowParams = g.Location("shadowParams");
        } else {
            Console::Error("The instanced shader does not build; vegetation is not drawn");
        }
    }
    // Null tells the caller to draw nothing; otherwise the pointer stays owned by this pass.
    return p.program.IsValid() ? &p : nullptr;
}

GlInstancedPass::Program* GlInstancedPass::ShadowProgram() {
    Program& p = _shadow;
    if (!p.tried) {
        p.tried = true;
        if (p.program.Build("instanced shadow", _prelude, shaders::kInstancedShadowVertex,
                            shaders::kInstancedShadowFragment)) {
            // Only these three uniforms are looked up, as they are the only ones DrawShadowCasters
            // sets.
            p.viewProjection = p.program.Location("viewProjection");
            p.cameraPosition = p.program.Location("cameraPosition");
            p.fade = p.program.Location("fade");
        } else {
            Console::Error("The instanced shadow shader does not build; vegetation casts none");
        }
    }
    return p.program.IsValid() ? &p : nullptr;
}

bool GlInstancedPass::Visible(const Camera& camera, const Vegetation& vegetation) const {
    // Checked first because the lines below need the object.
    if (!vegetation.HasGameObject()) {
        return false;
    }
    const GameObject& object = vegetation.GetGameObject();
    return object.ActiveInHierarchy() && camera.DrawsLayer(object.GetLayer());
}

GlInstancedData* GlInstancedPass::Ready(Vegetation& vegetation) {
    // Prepare comes before the version check, since it may place the copies anew and so raise the
    // version.
    const std::span<Vegetation::Kind> kinds =
        vegetation.Prepare(RenderSettings::Current().vegetationDensity);
    if (kinds.empty()) {
        return nullptr;
    }
    // Null when nothing has been uploaded yet or the stored data is of another type; both lead to
    // a fresh upload.
    auto* data = dynamic_cast<GlInstancedData*>(vegetation.GpuData());
    if (data != nullptr && data->context == GlContextLife::Current() &&
        data->version == vegetation.Version()) {
        return data;
    }
    // Placement changed (or a new context): everything again, once.
    auto made = std::make_unique<GlInstancedData>();
    data = made.get();
    data->context = GlContextLife::Current();
    data->version = vegetation.Version();
    std::size_t cells = 0;
    for (const Vegetation::Kind& kind : kinds) {
        // Kinds without copies or parts get an entry too, because the draw loops use one index for
        // both lists. The reference holds only for this turn, as the next emplace_back may move
        // the entries.
        GlInstancedData::Kind& gpu = data->kinds.emplace_back();
        cells = std::max(cells, kind.cells.size());
        glGenBuffers(1, &gpu.instances);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.instances);
        glBufferData(GL_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(kind.instances.size() * sizeof(VegetationInstance)),
                     kind.instances.empty() ? nullptr : kind.instances.data(), GL_STATIC_DRAW);
        // A kind whose model gave no parts keeps vao 0, which the draw loops take as nothing to
        // draw.
        if (!kind.parts.empty()) {
            gpu.near = UploadModel(kind.parts, gpu.instances);
        }
        if (!kind.farParts.empty()) {
            gpu.far = UploadModel(kind.farParts, gpu.instances);
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // Reserved for the kind with the most cells. A run covers at least one cell, so culling never
    // has to grow the list during a draw.
    if (_runs.capacity() < cells) {
        _runs.reserve(cells);
    }
    // Replaces the old data, whose destructor frees its GL names. `data` stays valid, because the
    // move hands over ownership and leaves the object where it is.
    vegetation.SetGpuData(std::move(made));
    return data;
}

int GlInstancedPass::Draw(const Camera& camera, const View& view, RenderStats& stats) {
    if (Vegetation::AllEnabled().empty()) {
        return 0;
    }
    int calls = 0;
    Program* program = nullptr;
    const Frustum frustum(view.viewProjection);
    for (Vegetation* vegetation : Vegetation::AllEnabled()) {
        if (!Visible(camera, *vegetation)) {
            continue;
        }
        GlInstancedData* data = Ready(*vegetation);
        if (data == nullptr) {
            continue;
        }
        // Set up once, at the first Vegetation that has something prepared, so a view without any
        // binds no program. If the program cannot be built, the whole pass ends here.
        if (program == nullptr) {
            program = Variant(view.fog, view.shadowed);
            if (program == nullptr) {
                return calls;
            }
            const GlProgram& p = program->program;
            p.Use();
            ++stats.programBinds;
            p.Set(program->viewProjection, view.viewProjection);
            p.Set(program->cameraPosition, view.cameraPosition);
            p.Set(program->towardLight, view.towardLight);
            p.Set(program->lightColor, view.lightColor);
            p.Set(program->ambientLight, view.ambientLight);
            p.Set(program->groundAmbientLight, view.groundAmbientLight);
            p.Set(program->exposure, view.exposure);
            p.Set(program->fogColor, view.fogColor);
            p.Set(program->fogRange, view.fogRange);
            // The sampler reads texture unit 1. Nothing in this pass binds a texture, so the
            // shadow map has to be there already.
            p.SetInt(program->shadowMap, 1);
            p.Set(program->shadowMatrix, view.shadowMatrix);
            p.Set(program->shadowParams, view.shadowParams);
            p.Set(program->color, glm::vec4(1.0f));  // the colours are in the vertices
            glFrontFace(GL_CW);
        }
        // Kinds only returns what Ready has just prepared, so its indices match data->kinds.
        const std::span<Vegetation::Kind> kinds = vegetation->Kinds();
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const Vegetation::Kind& kind = kinds[k];
            const GlInstancedData::Kind& gpu = data->kinds[k];
            const float reach = kind.rule->drawDistance;
            // Near cells show the model, cells past the far distance the plainer one.
            const float split = gpu.far.vao != 0 ? kind.rule->farDistance : 1e30f;
            bool faded = false;
            for (const bool far : {false, true}) {
                const GlInstancedData::Part& part = far ? gpu.far : gpu.near;
                // With a far distance of 120, a cell whose centre is 119 m away shows the near
                // model and one at 120 m the far model. Without a far model the split is 1e30, so
                // the near band takes in everything.
                const VegetationBand band =
                    far ? VegetationBand{split, 1e30f} : VegetationBand{0.0f, split};
                if (part.vao == 0) {
                    continue;
                }
                // Overwrites _runs, so the runs of one band must be drawn before the next is
                // culled.
                const int copies = CullVegetationCells(kind.cells, frustum, view.cameraPosition,
                                                       reach, _runs, band);
                if (copies == 0) {
                    continue;
                }
                // Both bands fade over the same reach, so the uniform is set once per kind, and
                // only if something is drawn.
                if (!faded) {
                    faded = true;
                    program->program.Set(program->fade, Fade(reach));
                }
                glBindVertexArray(part.vao);
                ++stats.vertexArrayBinds;
                for (const VegetationRun& run : _runs) {
                    PointInstances(gpu.instances, run.begin);
                    glDrawElementsInstanced(GL_TRIANGLES, part.indexCount, GL_UNSIGNED_INT, nullptr,
                                            run.count);
                    ++calls;
                }
                // Three indices make a triangle: 300 indices and 50 copies add 100 * 50 = 5000.
                stats.triangles += part.indexCount / 3 * copies;
                stats.instances += copies;
            }
        }
    }
    glBindVertexArray(0);
    return calls;
}

bool GlInstancedPass::HasShadowCasters(const Camera& camera) {
    for (Vegetation* vegetation : Vegetation::AllEnabled()) {
        if (!Visible(camera, *vegetation)) {
            continue;
        }
        // This may itself place the copies. A later Ready at the same density then finds them
        // done.
        for (const Vegetation::Kind& kind :
             vegetation->Prepare(RenderSettings::Current().vegetationDensity)) {
            // No culling happens here, so true means that casters exist, not that
            // DrawShadowCasters will find one in reach.
            if (kind.rule->castShadows && !kind.instances.empty()) {
                return true;
            }
        }
    }
    return false;
}

int GlInstancedPass::DrawShadowCasters(const Camera& camera, const glm::mat4& viewProjection) {
    Program* program = nullptr;
    int calls = 0;
    const Frustum frustum(viewProjection);
    // Distances are measured from the camera while the frustum comes from the matrix passed in, so
    // shadows are limited to copies near the viewer. A camera without an object counts as standing
    // at the origin.
    const glm::vec3 eye =
        camera.HasGameObject() ? camera.GetTransform().GetPosition() : glm::vec3(0.0f);
    for (Vegetation* vegetation : Vegetation::AllEnabled()) {
        if (!Visible(camera, *vegetation)) {
            continue;
        }
        GlInstancedData* data = Ready(*vegetation);
        if (data == nullptr) {
            continue;
        }
        const std::span<Vegetation::Kind> kinds = vegetation->Kinds();
        for (std::size_t k = 0; k < kinds.size(); ++k) {
            const Vegetation::Kind& kind = kinds[k];
            if (!kind.rule->castShadows) {
                continue;
            }
            // A kind casts no shadow beyond where it is drawn: a shadow distance of 60 with a draw
            // distance of 40 gives 40.
            const float reach = std::min(kind.rule->shadowDistance, kind.rule->drawDistance);
            // A zero reach needs its own test, as culling allows for the cell's radius: a cell 10
            // m away with radius 20 would still pass. Culling comes before the program is fetched,
            // so nothing is built or bound when no cell is in reach.
            if (reach <= 0.0f || CullVegetationCells(kind.cells, frustum, eye, reach, _runs) == 0) {
                continue;
            }
            if (program == nullptr) {
                program = ShadowProgram();
                if (program == nullptr) {
                    return calls;
                }
                program->program.Use();
                program->program.Set(program->viewProjection, viewProjection);
                program->program.Set(program->cameraPosition, eye);
            }
            // Set for each kind, since the reach differs between rules and the program is shared.
            program->program.Set(program->fade, Fade(reach));
            // The near model casts every shadow: shadows end well before the plain ones begin.
            const GlInstancedData::Kind& gpu = data->kinds[k];
            if (gpu.near.vao == 0) {
                continue;
            }
            glBindVertexArray(gpu.near.vao);
            for (const VegetationRun& run : _runs) {
                PointInstances(gpu.instances, run.begin);
                glDrawElementsInstanced(GL_TRIANGLES, gpu.near.indexCount, GL_UNSIGNED_INT, nullptr,
                                        run.count);
                ++calls;
            }
        }
    }
    // Unbound so that later element buffer bindings do not alter the last part's vertex array.
    glBindVertexArray(0);
    return calls;
}

}  // namespace engine::gl
