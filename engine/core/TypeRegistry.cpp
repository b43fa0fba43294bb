/*
 * Keeps one process-wide table of reflectable types, looked up by name or by exact C++ type, and
 * wraps the field reading and writing that each entry's function pointers lead to. Register fills
 * a deque that owns the entries, while both maps only point into it. Entries are not removed, so a
 * returned pointer stays good until static destruction.
 */
#include "engine/core/TypeRegistry.h"

#include <cstdio>
#include <deque>
#include <string>
#include <unordered_map>

#include <fmt/core.h>
#include <nlohmann/json.hpp>

#include "engine/core/Json.h"

namespace engine {

namespace {

struct Entry {
    std::string name;  // TypeInfo::name views this
    TypeInfo info;
};

struct Registry {
    std::deque<Entry> entries;  // a deque never moves its elements, so views stay valid
    std::unordered_map<std::string_view, const TypeInfo*> byName;
    std::unordered_map<std::type_index, const TypeInfo*> byType;
};

// Built on first use, so registrations from any translation unit's static init find it ready.
Registry& Instance() {
    static Registry registry;
    return registry;
}

}  // namespace

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    const Registry& registry = Instance();
    const auto it = registry.byName.find(name);
    return it == registry.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
    const Registry& registry = Instance();
    const auto it = registry.byType.find(type);
    return it == registry.byType.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Of(const Object& object) {
    return Find(std::type_index(typeid(object)));
}

const TypeInfo& TypeRegistry::Register(const TypeInfo& info) {
    Registry& registry = Instance();
    // Only the same name with the same type passes quietly. If "Door" is registered for one type
    // and then for another, the next check reports it and returns the first type's entry, so the
    // result may describe a type other than the one passed in.
    if (const auto it = registry.byName.find(info.name);
        it != registry.byName.end() && it->second->type == info.type) {
        return *it->second;  // a registrar that ran twice
    }
    if (const auto it = registry.byName.find(info.name); it != registry.byName.end()) {
        fmt::print(stderr, "TypeRegistry: the name '{}' is already taken; keeping the first\n",
                   info.name);
        return *it->second;
    }
    if (const auto it = registry.byType.find(info.type); it != registry.byType.end()) {
        fmt::print(stderr, "TypeRegistry: '{}' is already registered as '{}'; keeping the first\n",
                   info.name, it->second->name);
        return *it->second;
    }
    Entry& entry = registry.entries.emplace_back(Entry{std::string(info.name), info});
    // The caller's view may not outlive the call, so the name is pointed at the entry's own
    // string. This must come before the maps are filled, because the byName key is a view of the
    // same text.
    entry.info.name = entry.name;
    registry.byName.emplace(entry.info.name, &entry.info);
    registry.byType.emplace(entry.info.type, &entry.info);
    return entry.info;
}

namespace detail {

void ReadRegistered(const FieldKind& kind, void* record, const nlohmann::json& j,
                    JsonReadContext& ctx) {
    try {
        ReadField(j, kind, record, ctx);
    } catch (const std::exception& e) {
        ReportReadError(ctx, {}, e.what());
    }
}

void WriteRegistered(const FieldKind& kind, const void* record, nlohmann::json& out,
                     JsonWriteContext& ctx) {
    // Built apart from `out`, so a throw midway leaves no half-written fields there.
    nlohmann::json fields;
    try {
        fields = WriteField(kind, record, ctx);
    } catch (const std::exception& e) {
        ReportWriteError({}, e.what());
        fields = nullptr;
    }
    if (!out.is_object()) {
        out = nlohmann::json::object();
    }
    // Merges key by key: {"id": 7} in `out` plus {"speed": 3} gives both, and a field with an
    // existing key replaces its value. After a failure `fields` is null and nothing is merged.
    if (fields.is_object()) {
        for (auto it = fields.begin(); it != fields.end(); ++it) {
            out[it.key()] = std::move(it.value());
        }
    }
}

}  // namespace detail

}  // namespace engine
