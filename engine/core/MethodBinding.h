#pragma once
// Calling a component's methods by name. A class lists its bindable methods in Reflect with
// `v.Method("LaunchStrikeDrone", &ScoutDroneHud::LaunchStrikeDrone)`; the type registry can then
// find one by name on a live object (TypeInfo::findMethod), and a binding such as a UI button's
// on-click list calls it with at most one argument: none, a bool, a whole number, a float, text,
// an enumeration value (by name or number), or a scene object (a GameObject or a component on it).

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "engine/core/EnumNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

// What a bindable method takes.
enum class MethodParam { None, Bool, Int, Float, String, Enum, Object, Unsupported };

// One argument for a call: `kind` says which member holds it (None: no argument).
struct MethodArgument {
    MethodParam kind = MethodParam::None;
    bool boolValue = false;
    std::int64_t intValue = 0;
    double floatValue = 0.0;
    std::string_view stringValue;
    GameObject* objectValue = nullptr;

    static MethodArgument Bool(bool value) {
        MethodArgument a;
        a.kind = MethodParam::Bool;
        a.boolValue = value;
        return a;
    }
    static MethodArgument Int(std::int64_t value) {
        MethodArgument a;
        a.kind = MethodParam::Int;
        a.intValue = value;
        return a;
    }
    static MethodArgument Float(double value) {
        MethodArgument a;
        a.kind = MethodParam::Float;
        a.floatValue = value;
        return a;
    }
    static MethodArgument String(std::string_view value) {
        MethodArgument a;
        a.kind = MethodParam::String;
        a.stringValue = value;
        return a;
    }
    static MethodArgument Object(GameObject* value) {
        MethodArgument a;
        a.kind = MethodParam::Object;
        a.objectValue = value;
        return a;
    }
};

// A method found on one object. The holder keeps the object alive or checks that it is.
class BoundMethod {
public:
    bool IsBound() const { return static_cast<bool>(_call); }
    MethodParam Param() const { return _param; }
    // Whether an argument of `kind` can be handed to the method (a method without a parameter
    // takes any argument and ignores it).
    bool Accepts(MethodParam kind) const {
        switch (_param) {
            case MethodParam::None:
                return true;
            case MethodParam::Float:
                return kind == MethodParam::Float || kind == MethodParam::Int;
            case MethodParam::Enum:
                return kind == MethodParam::String || kind == MethodParam::Int;
            case MethodParam::Unsupported:
                return false;
            default:
                return kind == _param;
        }
    }
    // False, calling nothing, when the argument does not fit (wrong kind, unknown enum name,
    // a number out of range, no object for a reference parameter).
    bool Invoke(const MethodArgument& argument) const {
        return _call && Accepts(argument.kind) && _call(argument);
    }

private:
    template <class T>
    friend class MethodFinder;
    MethodParam _param = MethodParam::Unsupported;
    std::function<bool(const MethodArgument&)> _call;
};

namespace detail {

template <class F>
struct MemberFnTraits {
    static constexpr bool kValid = false;
};
template <class R, class C, class... A>
struct MemberFnTraits<R (C::*)(A...)> {
    static constexpr bool kValid = true;
    using Args = std::tuple<A...>;
};
template <class R, class C, class... A>
struct MemberFnTraits<R (C::*)(A...) const> : MemberFnTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberFnTraits<R (C::*)(A...) noexcept> : MemberFnTraits<R (C::*)(A...)> {};
template <class R, class C, class... A>
struct MemberFnTraits<R (C::*)(A...) const noexcept> : MemberFnTraits<R (C::*)(A...)> {};

template <class P>
constexpr MethodParam ParamKindOf() {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>) {
        return MethodParam::Bool;
    } else if constexpr (NamedEnum<D>) {
        return MethodParam::Enum;
    } else if constexpr (std::is_integral_v<D>) {
        return MethodParam::Int;
    } else if constexpr (std::is_floating_point_v<D>) {
        return MethodParam::Float;
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        return std::is_lvalue_reference_v<P> && !std::is_const_v<std::remove_reference_t<P>>
                   ? MethodParam::Unsupported
                   : MethodParam::String;
    } else if constexpr (std::is_same_v<D, GameObject> && std::is_lvalue_reference_v<P>) {
        return MethodParam::Object;
    } else if constexpr (std::is_pointer_v<D>) {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<D>>;
        return std::is_same_v<Pointee, GameObject> || std::is_base_of_v<Component, Pointee>
                   ? MethodParam::Object
                   : MethodParam::Unsupported;
    } else {
        return MethodParam::Unsupported;
    }
}

// The argument as the parameter's own type, or none when it does not fit.
template <class P>
auto ConvertArgument(const MethodArgument& a) {
    using D = std::remove_cvref_t<P>;
    if constexpr (std::is_same_v<D, bool>) {
        return a.kind == MethodParam::Bool ? std::optional<bool>(a.boolValue) : std::nullopt;
    } else if constexpr (NamedEnum<D>) {
        if (a.kind == MethodParam::String) {
            return EnumFromString<D>(a.stringValue);
        }
        using U = std::underlying_type_t<D>;
        return a.kind == MethodParam::Int && std::in_range<U>(a.intValue)
                   ? std::optional<D>(static_cast<D>(static_cast<U>(a.intValue)))
                   : std::nullopt;
    } else if constexpr (std::is_integral_v<D>) {
        return a.kind == MethodParam::Int && std::in_range<D>(a.intValue)
                   ? std::optional<D>(static_cast<D>(a.intValue))
                   : std::nullopt;
    } else if constexpr (std::is_floating_point_v<D>) {
        if (a.kind == MethodParam::Int) {
            return std::optional<D>(static_cast<D>(a.intValue));
        }
        return a.kind == MethodParam::Float ? std::optional<D>(static_cast<D>(a.floatValue))
                                            : std::nullopt;
    } else if constexpr (std::is_same_v<D, std::string> || std::is_same_v<D, std::string_view>) {
        return a.kind == MethodParam::String ? std::optional<D>(D(a.stringValue)) : std::nullopt;
    } else if constexpr (std::is_same_v<D, GameObject>) {
        return a.kind == MethodParam::Object && a.objectValue != nullptr
                   ? std::optional<std::reference_wrapper<GameObject>>(*a.objectValue)
                   : std::nullopt;
    } else {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<D>>;
        if (a.kind != MethodParam::Object) {
            return std::optional<Pointee*>();
        }
        if constexpr (std::is_same_v<Pointee, GameObject>) {
            return std::optional<Pointee*>(a.objectValue);
        } else {
            return std::optional<Pointee*>(
                a.objectValue != nullptr ? a.objectValue->GetComponent<Pointee>() : nullptr);
        }
    }
}

}  // namespace detail

// The visitor that TypeInfo::findMethod runs over a live object's Reflect.
template <class T>
class MethodFinder : public FieldVisitor {
public:
    MethodFinder(T& target, std::string_view name, BoundMethod& out)
        : _target(target), _name(name), _out(out) {}

    template <class F>
    void operator()(std::string_view, F&) {}

    template <class MemFn>
    void Method(std::string_view name, MemFn method) {
        if (_found || name != _name) {
            return;
        }
        _found = true;
        Bind(method);
    }

    bool Found() const { return _found; }

private:
    template <class MemFn>
    void Bind(MemFn method) {
        using Traits = detail::MemberFnTraits<MemFn>;
        _out = BoundMethod{};
        if constexpr (Traits::kValid) {
            constexpr std::size_t arity = std::tuple_size_v<typename Traits::Args>;
            T* target = &_target;
            if constexpr (arity == 0) {
                _out._param = MethodParam::None;
                _out._call = [target, method](const MethodArgument&) {
                    (target->*method)();
                    return true;
                };
            } else if constexpr (arity == 1) {
                using P = std::tuple_element_t<0, typename Traits::Args>;
                constexpr MethodParam kind = detail::ParamKindOf<P>();
                if constexpr (kind != MethodParam::Unsupported) {
                    _out._param = kind;
                    _out._call = [target, method](const MethodArgument& argument) {
                        auto value = detail::ConvertArgument<P>(argument);
                        if (!value) {
                            return false;
                        }
                        (target->*method)(*value);
                        return true;
                    };
                }
            }
        }
    }

    T& _target;
    std::string_view _name;
    BoundMethod& _out;
    bool _found = false;
};

}  // namespace engine
