#pragma once
// Field reflection: a class lists its fields once in `template <class V> void Reflect(V& v)`, and
// every visitor (JSON reader and writer, cloner) walks that one list. FieldCodec is where other
// modules teach the generic code about their own field types.

#include <array>
#include <cassert>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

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

template <Reflectable T>
void CloneFields(const T& src, T& dst, CloneContext& ctx);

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
void CloneValue(const T& src, T& dst, CloneContext& ctx) {
    if constexpr (HasFieldCodec<T>) {
        FieldCodec<T>::Clone(src, dst, ctx);
    } else if constexpr (Reflectable<T>) {
        CloneFields(src, dst, ctx);
    } else if constexpr (!NeedsFieldClone<T>()) {
        static_assert(std::is_copy_assignable_v<T>,
                      "field cannot be cloned: give it Reflect or a FieldCodec");
        dst = src;
    } else if constexpr (IsVector<T>::value) {
        dst.clear();
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) {
            CloneValue(src[i], dst[i], ctx);
        }
    } else if constexpr (IsStdArray<T>::value) {
        for (std::size_t i = 0; i < src.size(); ++i) {
            CloneValue(src[i], dst[i], ctx);
        }
    } else if constexpr (IsMap<T>::value) {
        dst.clear();
        for (const auto& [key, value] : src) {
            CloneValue(value, dst[key], ctx);
        }
    } else if constexpr (IsOptional<T>::value) {
        if (!src) {
            dst.reset();
            return;
        }
        if (!dst) {
            dst.emplace();
        }
        CloneValue(*src, *dst, ctx);
    }
}

// Source field addresses in visit order; records of ordinary size never allocate.
class FieldAddressList {
public:
    struct Entry {
        const void* address;
        const std::type_info* type;
    };

    void Push(const void* address, const std::type_info& type) {
        if (_count < kInline) {
            _inline[_count] = {address, &type};
        } else {
            _overflow.push_back({address, &type});
        }
        ++_count;
    }
    std::size_t Size() const { return _count; }
    const Entry& At(std::size_t i) const {
        return i < kInline ? _inline[i] : _overflow[i - kInline];
    }

private:
    static constexpr std::size_t kInline = 32;
    std::array<Entry, kInline> _inline {};
    std::vector<Entry> _overflow;
    std::size_t _count = 0;
};

class FieldCollector : public FieldVisitor {
public:
    explicit FieldCollector(FieldAddressList& list) : _list(list) {}
    template <class F>
    void operator()(std::string_view, F& field) {
        _list.Push(&field, typeid(F));
    }

private:
    FieldAddressList& _list;
};

class FieldAssigner : public FieldVisitor {
public:
    FieldAssigner(const FieldAddressList& list, CloneContext& ctx) : _list(list), _ctx(ctx) {}
    template <class F>
    void operator()(std::string_view, F& field) {
        // Same class, same Reflect: a mismatch means Reflect lists fields conditionally.
        const std::size_t index = _next++;
        assert(index < _list.Size() && *_list.At(index).type == typeid(F));
        if (index >= _list.Size() || *_list.At(index).type != typeid(F)) {
            return;
        }
        CloneValue(*static_cast<const F*>(_list.At(index).address), field, _ctx);
    }

private:
    const FieldAddressList& _list;
    CloneContext& _ctx;
    std::size_t _next = 0;
};

}  // namespace detail

// Copies every reflected field of `src` into `dst`; fields outside Reflect are left alone.
template <Reflectable T>
void CloneFields(const T& src, T& dst, CloneContext& ctx) {
    if (&src == &dst) {
        return;
    }
    detail::FieldAddressList list;
    detail::FieldCollector collect(list);
    // The collector only takes addresses; Reflect is non-const because readers share it.
    const_cast<T&>(src).Reflect(collect);
    detail::FieldAssigner assign(list, ctx);
    dst.Reflect(assign);
}

template <Reflectable T>
void CloneFields(const T& src, T& dst) {
    CloneContext ctx;
    CloneFields(src, dst, ctx);
}

}  // namespace engine
