/*
 * Loads a .gltf or .glb file with tinygltf and turns it into a ModelData of nodes, meshes and
 * looks. Read loads the file through its own file callbacks, then a Reader walks the node tree,
 * building meshes and registering textures as nodes first need them. x is mirrored throughout,
 * because glTF is right-handed and the engine, with x right, y up and z forward, is left-handed:
 * positions, normals, node placement and winding must all follow that rule. A file that fails to
 * load gives an error; a bad part is left out and listed as a problem.
 */
#include "engine/render/GltfReader.h"

#include <fmt/format.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <utility>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GltfAccessor.h"
#include "engine/render/TextureImages.h"

namespace engine {

namespace {

constexpr glm::vec4 kMissingTextureColor{1.0f, 0.0f, 1.0f, 1.0f};

// Files a model names stay under the allowed folder: a "../" or absolute uri is refused.
bool Inside(const std::filesystem::path& file, const std::filesystem::path& root) {
    // Both paths are compared as text after their dots are resolved: under res, res/a/../../x.png
    // becomes x.png, which is ../x.png seen from res, and is refused. An empty relative path means
    // the two have no common base, such as one absolute and one not.
    const std::filesystem::path normal = file.lexically_normal();
    const std::filesystem::path relative = normal.lexically_relative(root.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

bool FileExists(const std::string& file, void* root) {
    std::error_code ec;
    return Inside(file, *static_cast<std::filesystem::path*>(root)) &&
           std::filesystem::is_regular_file(file, ec);
}

std::string ExpandPath(const std::string& path, void*) {
    return path;  // no shell expansion of names written in a file
}

bool ReadWholeFile(std::vector<unsigned char>* out, std::string* err, const std::string& file,
                   void* root) {
    if (!Inside(file, *static_cast<std::filesystem::path*>(root))) {
        *err += fmt::format("'{}' is outside the resources folder\n", file);
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *err += fmt::format("'{}' cannot be opened\n", file);
        return false;
    }
    out->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool WriteWholeFile(std::string*, const std::string&, const std::vector<unsigned char>&, void*) {
    return false;
}

int Attribute(const tinygltf::Primitive& p, const std::string& name) {
    const auto it = p.attributes.find(name);
    // The -1 makes GltfAccessor::Of answer none, so a missing attribute and an unreadable one take
    // the same path in BuildMesh.
    return it != p.attributes.end() ? it->second : -1;
}

// Converts one loaded model and must not outlive the Read that made it, as it only refers to the
// model, the names and the result. Its two caches let nodes that share a mesh or an image share
// the converted one.
class Reader {
public:
    Reader(const tinygltf::Model& m, std::string_view name, std::string_view folder,
           GltfReader::Result& result)
        : _m(m), _name(name), _folder(folder), _result(result) {}

    void ReadNodes(ModelData& model) {
        std::vector<int> roots;
        // A file naming no default scene is read by its first one; if the scene does not exist,
        // the roots are the nodes no other node lists as a child. With nodes 0 to 2, where 0 holds
        // 2, the roots are 0 and 1.
        const int scene = _m.defaultScene >= 0 ? _m.defaultScene : 0;
        if (static_cast<std::size_t>(scene) < _m.scenes.size()) {
            roots = _m.scenes[scene].nodes;
        } else {
            std::vector<bool> isChild(_m.nodes.size(), false);
            for (const tinygltf::Node& n : _m.nodes) {
                for (int c : n.children) {
                    if (c >= 0 && static_cast<std::size_t>(c) < isChild.size()) {
                        isChild[c] = true;
                    }
                }
            }
            for (std::size_t i = 0; i < _m.nodes.size(); ++i) {
                if (!isChild[i]) {
                    roots.push_back(static_cast<int>(i));
                }
            }
        }
        std::vector<bool> visited(_m.nodes.size(), false);
        for (int root : roots) {
            AddNode(model, root, -1, visited, 0);
        }
    }

private:
    // Deeper node trees than this are cut: nothing modelled comes near it, and each level costs
    // stack.
    static constexpr int kMostNodeDepth = 256;

    void AddNode(ModelData& model, int index, int parent, std::vector<bool>& visited, int depth) {
        if (index < 0 || static_cast<std::size_t>(index) >= _m.nodes.size() || visited[index]) {
            return;  // out of range, or a cycle
        }
        // Tested before the node is marked, so a node cut here can still be added when a shorter
        // way reaches it later. The flag keeps it to one problem per model.
        if (depth > kMostNodeDepth) {
            if (!_cutDeepNodes) {
                _cutDeepNodes = true;
                _result.problems.push_back(
                    fmt::format("nodes nest deeper than {} levels; the deeper ones are left out",
                                kMostNodeDepth));
            }
            return;
        }
        visited[index] = true;
        const tinygltf::Node& n = _m.nodes[index];
        ModelData::Node node;
        node.name = n.name.empty() ? fmt::format("Node{}", index) : n.name;
        node.parent = parent;
        Place(n, node);
        if (n.mesh >= 0 && static_cast<std::size_t>(n.mesh) < _m.meshes.size()) {
            const auto& primitives = _m.meshes[n.mesh].primitives;
            for (std::size_t p = 0; p < primitives.size(); ++p) {
                // A primitive that cannot be built is skipped but the node stays, since its
                // children need it as their parent.
                if (std::shared_ptr<Mesh> mesh = MeshOf(n.mesh, p)) {
                    node.parts.push_back({std::move(mesh), LookOf(primitives[p].material)});
                }
            }
        }
        // The node goes in before its children, so a parent's index is lower than theirs and the
        // list can be walked front to back.
        const int self = static_cast<int>(model.nodes.size());
        model.nodes.push_back(std::move(node));
        for (int child : n.children) {
            AddNode(model, child, self, visited, depth + 1);
        }
    }

    // Mirroring x: a translation's x turns over, a rotation keeps its x axis part and turns
    // its y and z parts, a matrix is conjugated by the mirror.
    static void Place(const tinygltf::Node& n, ModelData::Node& node) {
        // A matrix takes precedence over separate translation, rotation and scale. Both glTF and
        // glm store it column by column, so the 16 numbers are copied in order.
        if (n.matrix.size() == 16) {
            glm::mat4 m(1.0f);
            for (int i = 0; i < 16; ++i) {
                glm::value_ptr(m)[i] = static_cast<float>(n.matrix[i]);
            }
            const glm::mat4 mirror = glm::scale(glm::mat4(1.0f), glm::vec3(-1.0f, 1.0f, 1.0f));
            // The mirror is its own inverse, so this is the same transform seen in mirrored axes:
            // a shift of 3 along x becomes -3, while a plain scale stays as it was.
            m = mirror * m * mirror;
            // Placement, scale along each axis, and the rotation of the unscaled axes (a
            // mirroring matrix keeps its turn in the x scale).
            node.position = glm::vec3(m[3]);
            glm::mat3 axes(m);
            node.scale = {glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
            // Lengths lose the sign, so a reflection is found by the determinant and put on x:
            // columns (-2, 0, 0), (0, 1, 0), (0, 0, 1) give scale -2, 1, 1 and, once divided, no
            // rotation.
            if (glm::determinant(axes) < 0.0f) {
                node.scale.x = -node.scale.x;
            }
            for (int i = 0; i < 3; ++i) {
                // An axis scaled to 0 is left as it is, since dividing it would give NaN.
                if (node.scale[i] != 0.0f) {
                    axes[i] /= node.scale[i];
                }
            }
            node.rotation = glm::normalize(glm::quat_cast(axes));
            return;
        }
        if (n.translation.size() == 3) {
            node.position = {-static_cast<float>(n.translation[0]),
                             static_cast<float>(n.translation[1]),
                             static_cast<float>(n.translation[2])};
        }
        if (n.rotation.size() == 4) {
            // glTF writes x, y, z, w and glm's constructor takes w first. A quarter turn about y,
            // (0, 0.707, 0, 0.707), comes out with y -0.707, as the turn runs the other way once x
            // is mirrored.
            node.rotation = glm::normalize(
                glm::quat(static_cast<float>(n.rotation[3]), static_cast<float>(n.rotation[0]),
                          -static_cast<float>(n.rotation[1]), -static_cast<float>(n.rotation[2])));
        }
        if (n.scale.size() == 3) {
            node.scale = {static_cast<float>(n.scale[0]), static_cast<float>(n.scale[1]),
                          static_cast<float>(n.scale[2])};
        }
    }

    void Problem(std::string text) {
        _result.problems.push_back(fmt::format("Model '{}': {}", _name, std::move(text)));
    }

    std::shared_ptr<Mesh> MeshOf(int meshIndex, std::size_t primitiveIndex) {
        // A null result is remembered too, so a broken primitive used by ten nodes is reported
        // once.
        const auto key = std::make_pair(meshIndex, primitiveIndex);
        if (const auto it = _meshes.find(key); it != _meshes.end()) {
            return it->second;
        }
        std::shared_ptr<Mesh> mesh = BuildMesh(meshIndex, primitiveIndex);
        _meshes.emplace(key, mesh);
        return mesh;
    }

    // Positions are required, and so are readable indices when the primitive names them; normals,
    // texture coordinates and colours are dropped without a problem when their components or count
    // do not fit. Positions come first since their count is what the others are held against.
    std::shared_ptr<Mesh> BuildMesh(int meshIndex, std::size_t primitiveIndex) {
        const tinygltf::Mesh& source = _m.meshes[meshIndex];
        const tinygltf::Primitive& p = source.primitives[primitiveIndex];
        const std::string label = source.name.empty() ? fmt::format("mesh {}", meshIndex)
                                                      : fmt::format("mesh '{}'", source.name);
        if (p.mode != TINYGLTF_MODE_TRIANGLES && p.mode != -1) {
            Problem(fmt::format("{} primitive {} is not triangles and is left out", label,
                                primitiveIndex));
            return nullptr;
        }
        const std::optional<GltfAccessor> positions =
            GltfAccessor::Of(_m, Attribute(p, "POSITION"));
        if (!positions || positions->components != 3 ||
            positions->componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) {
            Problem(
                fmt::format("{} primitive {} has no readable positions", label, primitiveIndex));
            return nullptr;
        }
        const std::size_t count = positions->count;
        std::vector<glm::vec3> vertices(count);
        for (std::size_t i = 0; i < count; ++i) {
            vertices[i] = {-positions->Get(i, 0), positions->Get(i, 1), positions->Get(i, 2)};
        }
        std::vector<glm::vec3> normals;
        if (const auto v = GltfAccessor::Of(_m, Attribute(p, "NORMAL"));
            v && v->count == count && v->components == 3) {
            normals.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                normals[i] = {-v->Get(i, 0), v->Get(i, 1), v->Get(i, 2)};
            }
        }
        std::vector<glm::vec2> uvs;
        // Only one set of texture coordinates is kept, the one the base colour texture asks for:
        // texCoord 1 reads TEXCOORD_1.
        const std::string uvName = fmt::format("TEXCOORD_{}", UvSet(p.material));
        if (const auto v = GltfAccessor::Of(_m, Attribute(p, uvName));
            v && v->count == count && v->components == 2) {
            uvs.resize(count);
            // glTF's v runs down the image, ours up.
            for (std::size_t i = 0; i < count; ++i) {
                uvs[i] = {v->Get(i, 0), 1.0f - v->Get(i, 1)};
            }
        }
        std::vector<glm::vec4> colors;
        if (const auto v = GltfAccessor::Of(_m, Attribute(p, "COLOR_0"));
            v && v->count == count && v->components >= 3) {
            colors.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                colors[i] = {v->Get(i, 0), v->Get(i, 1), v->Get(i, 2),
                             v->components == 4 ? v->Get(i, 3) : 1.0f};
            }
        }
        std::vector<std::uint32_t> indices;
        if (p.indices >= 0) {
            const std::optional<GltfAccessor> v = GltfAccessor::Of(_m, p.indices);
            if (!v || v->components != 1) {
                Problem(
                    fmt::format("{} primitive {} has unreadable indices", label, primitiveIndex));
                return nullptr;
            }
            indices.resize(v->count);
            for (std::size_t i = 0; i < v->count; ++i) {
                indices[i] = v->Index(i);
            }
        } else {
            // Without indices every three vertices in a row make a triangle, so the plain sequence
            // 0, 1, 2 and on says the same.
            indices.resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                indices[i] = static_cast<std::uint32_t>(i);
            }
        }
        // A leftover of one or two indices is no triangle: 8 become 6. The loop below relies on
        // this when it reaches for i + 2.
        indices.resize(indices.size() - indices.size() % 3);
        // The mirror turned every triangle's winding over; turn it back.
        for (std::size_t i = 0; i < indices.size(); i += 3) {
            std::swap(indices[i + 1], indices[i + 2]);
        }
        auto mesh = std::make_shared<Mesh>();
        mesh->SetVertices(std::move(vertices));
        mesh->SetIndices(std::move(indices));
        mesh->SetUvs(std::move(uvs));
        mesh->SetColors(std::move(colors));
        if (normals.empty()) {
            mesh->RecalculateNormals();
        } else {
            mesh->SetNormals(std::move(normals));
        }
        if (!mesh->IsValid()) {
            Problem(fmt::format("{} primitive {} has an index past its vertices", label,
                                primitiveIndex));
            return nullptr;
        }
        return mesh;
    }

    const tinygltf::Material* MaterialAt(int index) const {
        return index >= 0 && static_cast<std::size_t>(index) < _m.materials.size()
                   ? &_m.materials[index]
                   : nullptr;
    }

    int UvSet(int material) const {
        const tinygltf::Material* m = MaterialAt(material);
        return m != nullptr && m->pbrMetallicRoughness.baseColorTexture.index >= 0
                   ? m->pbrMetallicRoughness.baseColorTexture.texCoord
                   : 0;
    }

    ModelData::Look LookOf(int index) {
        ModelData::Look look;
        const tinygltf::Material* m = MaterialAt(index);
        if (m == nullptr) {
            return look;
        }
        const auto& factor = m->pbrMetallicRoughness.baseColorFactor;
        if (factor.size() == 4) {
            look.color = {factor[0], factor[1], factor[2], factor[3]};
        }
        // Only BLEND counts as transparent; a MASK material is taken as opaque.
        look.transparent = m->alphaMode == "BLEND";
        look.lit = m->extensions.find("KHR_materials_unlit") == m->extensions.end();
        const int texture = m->pbrMetallicRoughness.baseColorTexture.index;
        if (texture >= 0) {
            look.texture = TextureName(texture);
            if (look.texture.empty()) {
                look.color = kMissingTextureColor;  // plain to see, not a silent white
            }
        }
        return look;
    }

    // The TextureImages name of a texture, added on first use; empty when its image is missing.
    std::string TextureName(int texture) {
        // Names are kept by image, not by texture, so two textures on one image share it. Textures
        // without a source all go under -1, and only the first of them is reported. LookOf has
        // already ruled out a negative texture index.
        const int image = static_cast<std::size_t>(texture) < _m.textures.size()
                              ? _m.textures[texture].source
                              : -1;
        if (const auto it = _images.find(image); it != _images.end()) {
            return it->second;
        }
        std::string name;
        if (image < 0 || static_cast<std::size_t>(image) >= _m.images.size()) {
            Problem(fmt::format("texture {} has no image", texture));
        } else {
            const tinygltf::Image& source = _m.images[image];
            const bool beside = !source.uri.empty() && !source.uri.starts_with("data:");
            if (source.image.empty() || source.bits != 8 || source.component != 4 ||
                source.image.size() != static_cast<std::size_t>(source.width) * source.height * 4) {
                Problem(fmt::format("texture '{}' is missing or unreadable",
                                    beside ? source.uri : fmt::format("image {}", image)));
            } else {
                if (beside) {
                    const std::filesystem::path uri(source.uri);
                    // The name is the path without its extension: folder models/car with uri
                    // tex/paint.png gives models/car/tex/paint.
                    name = (std::filesystem::path(_folder) / uri.parent_path() / uri.stem())
                               .lexically_normal()
                               .generic_string();
                } else {
                    // An image stored in the model has no path of its own; image 2 of model car
                    // becomes car#image2.
                    name = fmt::format("{}#image{}", _name, image);
                }
                auto pixels = std::make_shared<TextureImage>();
                pixels->width = source.width;
                pixels->height = source.height;
                // Copied, as the loaded model goes away when Read returns.
                pixels->rgba = source.image;
                TextureImages::Add(name, std::move(pixels));
            }
        }
        // An empty name is stored too, so later users of a missing image get the marker colour
        // without a second report.
        _images.emplace(image, name);
        return name;
    }

    const tinygltf::Model& _m;
    std::string_view _name;
    std::string_view _folder;
    GltfReader::Result& _result;
    bool _cutDeepNodes = false;
    // Keyed by mesh and primitive number; the primitive fixes the material and with it the texture
    // coordinate set, so the pair is enough.
    std::map<std::pair<int, std::size_t>, std::shared_ptr<Mesh>> _meshes;
    std::map<int, std::string> _images;
};

}  // namespace

GltfReader::Result GltfReader::Read(const std::filesystem::path& file,
                                    const std::filesystem::path& allowedRoot, std::string_view name,
                                    std::string_view folder) {
    Result result;
    // A copy, because the callbacks receive it as a plain non-const pointer; it must stay alive as
    // long as the loader uses it.
    std::filesystem::path root = allowedRoot;
    tinygltf::TinyGLTF loader;
    loader.SetFsCallbacks({&FileExists, &ExpandPath, &ReadWholeFile, &WriteWholeFile, &root});
    tinygltf::Model model;
    std::string err;
    std::string warn;
    const bool binary = file.extension() == ".glb";
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, file.string())
                           : loader.LoadASCIIFromFile(&model, &err, &warn, file.string());
    if (!ok) {
        while (!err.empty() && (err.back() == '\n' || err.back() == ' ')) {
            err.pop_back();
        }
        // The loader's messages may run over several lines; they are joined with spaces so the
        // error stays on one.
        std::replace(err.begin(), err.end(), '\n', ' ');
        result.error = err.empty() ? "not a glTF model" : err;
        return result;
    }
    // From here on the file counts as loaded: whatever Reader finds wrong goes into problems, not
    // into error.
    result.model = std::make_shared<ModelData>();
    Reader reader(model, name, folder, result);
    reader.ReadNodes(*result.model);
    return result;
}

}  // namespace engine
