#pragma once
// The method calls a widget makes when it fires (a button's click, a toggle's or a slider's new
// value), as a prefab or scene file lists them:
//
//   "onClick": [{"target": "Path/To/Object", "component": "ScoutDroneHud",
//                "method": "LaunchStrikeDrone"}]
//
// `target` is a path in the same tree, `component` a registered type on that object and
// `method` one the type lists in its Reflect (v.Method). An optional "argument" (bool, number,
// text, or the path of an object for a method taking a GameObject or a component) is passed on
// every call; without one a method that takes the widget's value (a toggle's bool, a slider's
// float) gets it. Each call is checked once, when the tree is built: a bad one is reported with
// the file's name and is then skipped silently.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/MethodBinding.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"

namespace engine::ui {

struct PersistentCall {
    std::string target;
    std::string component;
    std::string method;
    std::shared_ptr<const nlohmann::json> argument;  // null: none; never changed once read

    // Filled in when the tree is built (or cloned).
    Ref<Component> targetComponent;
    BoundMethod bound;
    MethodArgument staticArgument;  // kind None when the call has no argument of its own
    std::string argumentText;       // what staticArgument's text views
    Ref<GameObject> argumentObject;
};

class PersistentCallList {
public:
    // `value` is what the widget hands to methods without an argument of their own.
    explicit PersistentCallList(MethodParam value = MethodParam::None) : _value(value) {}

    void Invoke() { Invoke(MethodArgument{}); }
    void Invoke(const MethodArgument& value);

    const std::vector<PersistentCall>& Calls() const { return _calls; }
    MethodParam ValueKind() const { return _value; }

    // Binds `call` to `object` (its target) now; reports what is wrong when `report`.
    // `resolvePath` turns an argument path into an object of the same tree (defined where used).
    template <class ResolvePath>
    bool Bind(PersistentCall& call, GameObject* object, std::string_view source, bool report,
              ResolvePath&& resolvePath) const;

private:
    friend struct engine::FieldCodec<PersistentCallList>;
    bool BindMethod(PersistentCall& call, GameObject* object, std::string_view source,
                    bool report) const;
    bool BindArgument(PersistentCall& call, GameObject* argumentObject, std::string_view source,
                      bool report) const;

    std::vector<PersistentCall> _calls;
    MethodParam _value;
};

}  // namespace engine::ui

namespace engine {

template <>
struct FieldCodec<ui::PersistentCallList> {
    static void Read(const nlohmann::json& json, ui::PersistentCallList& list,
                     JsonReadContext& context);
    static void Write(nlohmann::json& json, const ui::PersistentCallList& list,
                      JsonWriteContext& context);
    static void Clone(const ui::PersistentCallList& source, ui::PersistentCallList& target,
                      CloneContext& context);
};

}  // namespace engine
