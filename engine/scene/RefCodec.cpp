/*
 * Converts reference fields to and from JSON paths and carries them through clones, reaching the
 * typed field through the RefOps table stored in its kind. A read only queues the path lookup, so
 * whoever owns the context must run its deferred steps once the objects exist.
 */
#include "engine/scene/RefCodec.h"

#include <nlohmann/json.hpp>

namespace engine::detail {

namespace {
const RefOps& OpsOf(const FieldKind& kind) {
    return *static_cast<const RefOps*>(kind.codecData);
}
}  // namespace

bool ReadRefField(const FieldKind& kind, const nlohmann::json& json, void* field,
                  JsonReadContext& context) {
    const RefOps& ops = OpsOf(kind);
    if (json.is_null()) {
        ops.reset(field);
        return true;
    }
    if (!json.is_string()) {
        return false;  // the wrong kind: the reference is left alone, and the reader says so
    }
    std::string path = json.get<std::string>();
    // The step keeps the addresses of the field and the context, so both must stay in place until
    // it runs; the path it owns itself.
    context.deferred.push_back([&ops, field, &context, path = std::move(path)] {
        ops.pick(field, ResolveTreePath(context, path));
    });
    return true;
}

void WriteRefField(const FieldKind& kind, nlohmann::json& json, const void* field,
                   JsonWriteContext& context) {
    std::string path;
    const GameObject* owner = OpsOf(kind).owner(field);
    if (owner != nullptr && TreePathOf(context, *owner, path)) {
        json = path;
    } else {
        json = nullptr;
    }
}

void CloneRefField(const FieldKind& kind, const void* source, void* target, CloneContext& context) {
    const RefOps& ops = OpsOf(kind);
    const Object* original = ops.target(source);
    const Object* copy = original != nullptr ? MapClone(context, original) : nullptr;
    // An empty reference, or one whose target has no copy in this clone, takes over the source's
    // value unchanged.
    if (copy == nullptr) {
        ops.assign(source, target);
        return;
    }
    ops.adopt(target, copy);
}

}  // namespace engine::detail
