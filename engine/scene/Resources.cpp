/*
 * Finds, parses and caches JSON files below one root folder and builds assets or prefab templates
 * from them on demand. Requests go through Fetch, which keeps one entry per normalised path;
 * LoadAsset and LoadPrefab then fill that entry the first time they succeed and hand out the same
 * object afterwards. The entries own the JSON and the assets, so returned asset and JSON pointers
 * last as long as this object. The latest instance built is the one Current() answers.
 */
#include "engine/scene/Resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Console.h"
#include "engine/core/Json.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/scene/ObjectTree.h"

namespace engine {

namespace {
Resources* g_current = nullptr;

// Gives the spellings of one path a single cache key: "\Services\Mission.json" and
// "Services/Mission/" both become "Services/Mission".
std::string Normalise(std::string_view path) {
    std::string p(path);
    std::replace(p.begin(), p.end(), '\\', '/');
    while (!p.empty() && p.front() == '/') {
        p.erase(p.begin());
    }
    while (!p.empty() && p.back() == '/') {
        p.pop_back();
    }
    // A name that is nothing but ".json" stays whole, since cutting it would leave an empty path.
    if (p.size() > 5 && p.ends_with(".json")) {
        p.resize(p.size() - 5);
    }
    return p;
}

// The document's "$type", `fallback` when it has none (Fetch refused one that is not a text).
std::string TypeName(const nlohmann::json& document, const char* fallback) {
    if (!document.is_object()) {
        return "";
    }
    const auto it = document.find("$type");
    return it == document.end() ? std::string(fallback) : it->get<std::string>();
}

// Paths stay inside the resources folder: "..", absolute parts and empty names are refused.
bool Safe(std::string_view path) {
    std::size_t start = 0;
    // The bound includes path.size() so that an empty path, or the end after a last slash, still
    // yields one empty part and is refused. "a/../b" fails at its second part.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") {
            return false;
        }
        start = end + 1;
    }
    return true;
}
}  // namespace

Resources::Resources(World& world, std::filesystem::path root)
    : _world(world), _root(std::move(root)) {
    g_current = this;
}

Resources::~Resources() {
    // A newer instance may have taken the slot, and its pointer must survive this destructor.
    if (g_current == this) {
        g_current = nullptr;
    }
}

Resources& Resources::Current() {
    // Needs a living instance; ask HasCurrent() first where there may be none.
    return *g_current;
}

bool Resources::HasCurrent() {
    return g_current != nullptr;
}

// The outcome is cached whatever it is, so a failed file is neither read nor reported again. The
// map never moves its elements, which lets a caller hold the entry while a nested load adds
// others.
Resources::Entry& Resources::Fetch(std::string_view rawPath) {
    std::string path = Normalise(rawPath);
    auto [it, inserted] = _entries.try_emplace(path);
    Entry& entry = it->second;
    if (!inserted) {
        return entry;
    }
    entry.loaded = true;
    entry.json = std::make_unique<nlohmann::json>();
    if (!Safe(path)) {
        entry.failed = true;
        return entry;
    }
    const std::filesystem::path file = _root / (path + ".json");
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        entry.failed = true;
        return entry;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string why;
    if (!detail::ParseJson(text.str(), *entry.json, &why)) {
        entry.failed = true;
        Console::Error(fmt::format("Resource file '{}' is malformed: {}", file.string(), why));
        return entry;
    }
    // A document that is not an object skips this test and counts as loaded: LoadJson hands it
    // out, while LoadPrefab turns it down.
    if (const auto it = entry.json->is_object() ? entry.json->find("$type") : entry.json->end();
        it != entry.json->end() && !it->is_string()) {
        entry.failed = true;
        Console::Error(fmt::format(
            "Resource file '{}': field '$type' is not a type name; the file is not used",
            file.string()));
    }
    return entry;
}

const nlohmann::json* Resources::LoadJson(std::string_view path) {
    Entry& entry = Fetch(path);
    return entry.failed ? nullptr : entry.json.get();
}

Asset* Resources::LoadAsset(std::string_view path, bool quietTypeMismatch) {
    Entry& entry = Fetch(path);
    if (entry.failed) {
        return nullptr;
    }
    if (entry.asset) {
        return entry.asset.get();
    }
    const std::filesystem::path file = _root / (Normalise(path) + ".json");
    // A document without "$type" names no asset type here, whereas LoadPrefab takes the same
    // document for a prefab.
    const std::string type = TypeName(*entry.json, "");
    const TypeInfo* info = TypeRegistry::Find(type);
    std::unique_ptr<Object> created = info != nullptr ? info->create() : nullptr;
    auto* asset = dynamic_cast<Asset*>(created.get());
    if (asset == nullptr) {
        if (!quietTypeMismatch && type != "Prefab") {
            Console::Error(
                fmt::format("Resource file '{}' has unknown asset type '{}'", file.string(), type));
        }
        return nullptr;
    }
    // Ownership moves from `created` to the entry; without the release both would delete the
    // object.
    created.release();
    // Stored before its fields are read, so a load of the same path during the read finds this
    // object instead of starting another.
    entry.asset.reset(asset);
    JsonReadContext context;
    const std::string source = Normalise(path);
    context.source = source;
    info->read(*asset, *entry.json, context);
    // Deferred steps can hold the addresses of the context and of the asset's fields, so they must
    // run before the context goes out of scope.
    for (auto& step : context.deferred) {
        step();
    }
    return asset;
}

GameObject* Resources::LoadPrefab(std::string_view path) {
    Entry& entry = Fetch(path);
    if (entry.failed) {
        return nullptr;
    }
    // When the reference gives no object, the template is built again from the JSON kept in the
    // entry, without touching the file.
    if (GameObject* prefab = entry.prefab.Get()) {
        return prefab;
    }
    if (!entry.json->is_object() || TypeName(*entry.json, "Prefab") != "Prefab") {
        return nullptr;
    }
    const std::string source = (_root / (Normalise(path) + ".json")).string();
    GameObject* root = ObjectTree::Read(_world, *entry.json, _world.TemplateScene(), source, false);
    entry.prefab = Ref<GameObject>(root);
    return root;
}

std::string Resources::PathOf(const Asset* asset) const {
    for (const auto& [path, entry] : _entries) {
        // The null test matters: entries that hold no asset would otherwise match a null argument
        // and answer a path.
        if (asset != nullptr && entry.asset.get() == asset) {
            return path;
        }
    }
    return {};
}

std::vector<std::string> Resources::ListFolder(std::string_view folder) const {
    std::vector<std::string> paths;
    const std::string base = Normalise(folder);
    // An empty folder means the whole root and has to bypass Safe, which refuses empty paths.
    if (!base.empty() && !Safe(base)) {
        return paths;
    }
    const std::filesystem::path dir = base.empty() ? _root : _root / base;
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        return paths;
    }
    // Linked folders count as the folder's own (a mod or a test tree of links); the depth
    // bound keeps a link loop from running forever.
    constexpr int kMaxDepth = 16;
    for (auto it = std::filesystem::recursive_directory_iterator(
             dir, std::filesystem::directory_options::follow_directory_symlink, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Depth 0 is directly inside `dir`. Files at depth 16 are still listed, but folders found
        // there are not entered.
        if (it.depth() >= kMaxDepth) {
            it.disable_recursion_pending();
        }
        if (it->is_regular_file() && it->path().extension() == ".json") {
            // Lexically: resolving links would lead the path out of the folder.
            std::filesystem::path rel = it->path().lexically_relative(_root);
            // The result is the form Fetch uses as its key: "Services/Mission.json" below the root
            // becomes "Services/Mission".
            rel.replace_extension();
            paths.push_back(rel.generic_string());
        }
    }
    // Directory order is unspecified; sorting gives LoadAll the same order on each run.
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace engine
