#pragma once
// Field reflection: a class lists its fields once in `template <class V> void Reflect(V& v)`.
// Running that list once with a table builder gives the type's field table (name, offset and
// kind of each field); reading, writing and cloning walk tables and kinds in shared code, so a
// file that reflects a type instantiates only small descriptions, never the JSON codecs.
// FieldCodec is where other modules teach the generic code about their own field types.

#include <array>
#include <atomic>
#include <concepts>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <glm/fwd.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/core/EnumNames.h"
#include "engine/core/FieldKind.h"

namespace engine {

struct JsonReadContext {
    std::string_view source;  // file being read, for messages
    void* user = nullptr;  // belongs to the layer that reads (the scene puts its object maps here)
    // Work that needs the whole tree to exist first (references between objects).
    std::vector<std::function<void()>> deferred;

    // Runs and clears the deferred work; work added while running runs too.
    void RunDeferred() {
        for (std::size_t i = 0; i < deferred.size(); ++i) {
            auto work = std::move(deferred[i]);  // the call may grow the list
            work();
        }
        deferred.clear();
    }
};

struct JsonWriteContext {
    void* user = nullptr;
};

struct CloneContext {
    void* user = nullptr;
};

// Base of every visitor. Binding methods by name is opt-in, so most visitors ignore them.
struct FieldVisitor {
    template <class MemFn>
    void Method(std::string_view /*name*/, MemFn /*method*/) {}
};

namespace detail {
struct NoFieldCodec {};
}  // namespace detail

// Customisation point for a field type the generic code does not know. A specialisation provides
//   static void Read(const nlohmann::json&, T&, JsonReadContext&);
//   static void Write(nlohmann::json&, const T&, JsonWriteContext&);
//   static void Clone(const T& src, T& dst, CloneContext&);
// and must be visible wherever T is reflected, so declare it beside T. It wins over every built-in
// handling, and it also receives nulls (a reference may want null to mean "none").
template <class T>
struct FieldCodec : detail::NoFieldCodec {};

template <class T>
concept HasFieldCodec = !std::is_base_of_v<detail::NoFieldCodec, FieldCodec<T>>;

namespace detail {

struct ProbeVisitor : FieldVisitor {
    template <class F>
    void operator()(std::string_view, F&) {}
};

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
struct IsStdArray : std::false_type {};
template <class T, std::size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};

template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class K, class V, class H, class E, class A>
struct IsMap<std::unordered_map<K, V, H, E, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

}  // namespace detail

template <class T>
concept Reflectable = std::is_class_v<T> && requires(T& t, detail::ProbeVisitor& v) {
    t.Reflect(v);
};

namespace detail {

// True when copying a T by assignment could skip a codec's Clone or a Reflect list.
template <class T>
constexpr bool NeedsFieldClone() {
    if constexpr (HasFieldCodec<T> || Reflectable<T>) {
        return true;
    } else if constexpr (IsVector<T>::value || IsStdArray<T>::value || IsOptional<T>::value) {
        return NeedsFieldClone<typename T::value_type>();
    } else if constexpr (IsMap<T>::value) {
        return NeedsFieldClone<typename T::mapped_type>();
    } else {
        return false;
    }
}

template <class T>
struct IsGlmVec : std::false_type {};
template <glm::length_t L, class T, glm::qualifier Q>
struct IsGlmVec<glm::vec<L, T, Q>> : std::true_type {};

template <class T>
struct IsGlmQuat : std::false_type {};
template <class T, glm::qualifier Q>
struct IsGlmQuat<glm::qua<T, Q>> : std::true_type {};

template <class>
constexpr bool kAlwaysFalse = false;

// A codec that describes its type as a kind of its own (references do, to keep their text
// form out of every file that holds one).
template <class T>
concept HasCodecKind = HasFieldCodec<T> && requires {
    { FieldCodec<T>::Kind() } -> std::same_as<const FieldKind&>;
};

// Built once per record type, from the first instance the reading or writing code meets.
struct FieldTableSlot {
    std::atomic<const FieldTable*> table{nullptr};
    std::vector<FieldEntry> entries;
    FieldTable built;
};

class FieldTableBuilder : public FieldVisitor {
public:
    FieldTableBuilder(std::vector<FieldEntry>& entries, const void* record, std::size_t size)
        : _entries(entries), _record(record), _size(size) {}

    template <class F>
    void operator()(std::string_view name, F& field);

    // Implemented in FieldCodecs.cpp.
    void Add(std::string_view name, const void* field, std::size_t size, const FieldKind& kind);

private:
    std::vector<FieldEntry>& _entries;
    const void* _record;
    std::size_t _size;
};

// Implemented in FieldCodecs.cpp: runs `build` once, under a lock, for the slot.
const FieldTable& BuildFieldTable(FieldTableSlot& slot, const void* record, std::size_t size,
                                  void (*build)(FieldTableBuilder&, const void* record));

template <class T>
const FieldTable& RecordTable(const void* record) {
    static FieldTableSlot slot;
    if (const FieldTable* table = slot.table.load(std::memory_order_acquire)) {
        return *table;
    }
    return BuildFieldTable(slot, record, sizeof(T), [](FieldTableBuilder& builder, const void* r) {
        // The builder only takes addresses; Reflect is non-const because readers share it.
        const_cast<T*>(static_cast<const T*>(r))->Reflect(builder);
    });
}

template <class T>
void AssignValue(const void* source, void* target) {
    *static_cast<T*>(target) = *static_cast<const T*>(source);
}

template <class T>
FieldKind MakeFieldKind();

}  // namespace detail

// The kind of field type T, made once.
template <class T>
const FieldKind& KindOf() {
    static const FieldKind kind = detail::MakeFieldKind<T>();
    return kind;
}

namespace detail {

template <class F>
void FieldTableBuilder::operator()(std::string_view name, F& field) {
    Add(name, &field, sizeof(F), KindOf<F>());
}

template <class T>
FieldKind MakeFieldKind() {
    FieldKind kind{};
    kind.tag = FieldKindTag::Codec;
    kind.size = sizeof(T);
    if constexpr (!NeedsFieldClone<T>()) {
        static_assert(std::is_copy_assignable_v<T>,
                      "field cannot be cloned: give it Reflect or a FieldCodec");
        kind.assign = &AssignValue<T>;
    }
    if constexpr (HasCodecKind<T>) {
        return FieldCodec<T>::Kind();
    } else if constexpr (HasFieldCodec<T>) {
        kind.read = [](const FieldKind&, const nlohmann::json& j, void* field,
                       JsonReadContext& ctx) {
            FieldCodec<T>::Read(j, *static_cast<T*>(field), ctx);
            return true;
        };
        kind.write = [](const FieldKind&, nlohmann::json& j, const void* field,
                        JsonWriteContext& ctx) {
            FieldCodec<T>::Write(j, *static_cast<const T*>(field), ctx);
        };
        kind.clone = [](const FieldKind&, const void* source, void* target, CloneContext& ctx) {
            FieldCodec<T>::Clone(*static_cast<const T*>(source), *static_cast<T*>(target), ctx);
        };
    } else if constexpr (Reflectable<T>) {
        kind.tag = FieldKindTag::Record;
        kind.table = &RecordTable<T>;
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
        kind.tag = FieldKindTag::Json;
    } else if constexpr (std::is_same_v<T, bool>) {
        kind.tag = FieldKindTag::Bool;
    } else if constexpr (std::is_integral_v<T>) {
        kind.tag = FieldKindTag::Integer;
        kind.isSigned = std::is_signed_v<T>;
    } else if constexpr (std::is_floating_point_v<T>) {
        static_assert(sizeof(T) == sizeof(float) || sizeof(T) == sizeof(double),
                      "floating fields are float or double");
        kind.tag = FieldKindTag::Floating;
    } else if constexpr (std::is_enum_v<T>) {
        using U = std::underlying_type_t<T>;
        kind.tag = FieldKindTag::Enum;
        kind.isSigned = std::is_signed_v<U>;
        if constexpr (NamedEnum<T>) {
            kind.fromName = [](std::string_view name, void* out) {
                const std::optional<T> value = EnumFromString<T>(name);
                if (value) {
                    *static_cast<T*>(out) = *value;
                }
                return value.has_value();
            };
        }
    } else if constexpr (std::is_same_v<T, std::string>) {
        kind.tag = FieldKindTag::String;
    } else if constexpr (IsGlmVec<T>::value || IsGlmQuat<T>::value) {
        kind.tag = FieldKindTag::Components;
        kind.element = &KindOf<typename T::value_type>();
        const T probe{};
        const auto* base = reinterpret_cast<const char*>(&probe);
        const auto offset = [base](const auto& component) {
            return static_cast<std::size_t>(reinterpret_cast<const char*>(&component) - base);
        };
        kind.offsets[0] = offset(probe.x);
        kind.offsets[1] = offset(probe.y);
        kind.count = 2;
        if constexpr (IsGlmQuat<T>::value || T::length() >= 3) {
            kind.offsets[2] = offset(probe.z);
            kind.count = 3;
        }
        if constexpr (IsGlmQuat<T>::value || T::length() == 4) {
            kind.offsets[3] = offset(probe.w);
            kind.count = 4;
        }
    } else if constexpr (IsVector<T>::value) {
        using E = typename T::value_type;
        kind.tag = std::is_same_v<E, bool> ? FieldKindTag::VectorBool : FieldKindTag::Vector;
        kind.element = &KindOf<E>();
        kind.ops.size = [](const void* c) { return static_cast<const T*>(c)->size(); };
        kind.ops.reset = [](void* c, std::size_t count) {
            auto& vector = *static_cast<T*>(c);
            vector.clear();
            vector.resize(count);
        };
        if constexpr (!std::is_same_v<E, bool>) {
            kind.ops.at = [](void* c, std::size_t i) -> void* { return &(*static_cast<T*>(c))[i]; };
            kind.ops.constAt = [](const void* c, std::size_t i) -> const void* {
                return &(*static_cast<const T*>(c))[i];
            };
        }
    } else if constexpr (IsStdArray<T>::value) {
        kind.tag = FieldKindTag::Array;
        kind.element = &KindOf<typename T::value_type>();
        kind.count = std::tuple_size_v<T>;
    } else if constexpr (IsMap<T>::value) {
        static_assert(std::is_same_v<typename T::key_type, std::string>, "map keys must be text");
        kind.tag = FieldKindTag::Map;
        kind.element = &KindOf<typename T::mapped_type>();
        kind.ops.reset = [](void* c, std::size_t) { static_cast<T*>(c)->clear(); };
        kind.ops.slot = [](void* c, const std::string& key) -> void* {
            return &(*static_cast<T*>(c))[key];
        };
        kind.ops.forEach = [](const void* c, void* user,
                              void (*visit)(void*, const std::string&, const void*)) {
            for (const auto& [key, element] : *static_cast<const T*>(c)) {
                visit(user, key, &element);
            }
        };
    } else if constexpr (IsOptional<T>::value) {
        kind.tag = FieldKindTag::Optional;
        kind.element = &KindOf<typename T::value_type>();
        kind.ops.has = [](const void* o) { return static_cast<const T*>(o)->has_value(); };
        kind.ops.clear = [](void* o) { static_cast<T*>(o)->reset(); };
        kind.ops.emplace = [](void* o) -> void* { return &static_cast<T*>(o)->emplace(); };
        kind.ops.at = [](void* o, std::size_t) -> void* { return &**static_cast<T*>(o); };
        kind.ops.constAt = [](const void* o, std::size_t) -> const void* {
            return &**static_cast<const T*>(o);
        };
    } else {
        static_assert(kAlwaysFalse<T>, "field has no JSON form: give it Reflect or a FieldCodec");
    }
    return kind;
}

}  // namespace detail

// Copies every reflected field of `src` into `dst`; fields outside Reflect are left alone.
template <Reflectable T>
void CloneFields(const T& src, T& dst, CloneContext& ctx) {
    detail::CloneField(KindOf<T>(), &src, &dst, ctx);
}

template <Reflectable T>
void CloneFields(const T& src, T& dst) {
    CloneContext ctx;
    CloneFields(src, dst, ctx);
}

}  // namespace engine
