/*
 * Loads, binds, fires, saves and clones a widget's list of method calls. Read copies the text of
 * each entry and defers binding until the tree exists; Bind then looks up the component and method
 * before it checks the argument, because that check asks the bound method what it takes. A call
 * that fails to bind stays in the list with an empty `bound`, so Invoke passes over it while Write
 * still saves it. Clone copies the list and binds again those calls whose target was copied along
 * with it.
 */
#include "engine/ui/PersistentCallList.h"

#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/scene/RefCodec.h"

namespace engine::ui {

namespace {

// The phrases are worded to follow "the method takes", as in "the method takes a whole number and
// the binding gives no argument". There is no default case, so Unsupported and values outside the
// enumeration reach the last return.
std::string_view ParamName(MethodParam param) {
    switch (param) {
        case MethodParam::None:
            return "nothing";
        case MethodParam::Bool:
            return "a bool";
        case MethodParam::Int:
            return "a whole number";
        case MethodParam::Float:
            return "a number";
        case MethodParam::String:
            return "text";
        case MethodParam::Enum:
            return "an enumeration value";
        case MethodParam::Object:
            return "an object";
        case MethodParam::Unsupported:
            break;
    }
    return "something a binding cannot pass";
}

// With `report` false the failure is silent, which Clone relies on; the caller still learns of it
// from the false that the bind methods return.
void Report(bool report, std::string_view source, const PersistentCall& call,
            std::string_view problem) {
    if (report) {
        Console::Error(fmt::format("{}: UI binding '{}.{}' on object '{}': {}", source,
                                   call.component, call.method, call.target, problem));
    }
}

}  // namespace

// `object` must not be null, since its components are read without a check. Both results are
// cleared first, so whichever step fails, a call that was bound earlier cannot keep firing its old
// method.
bool PersistentCallList::BindMethod(PersistentCall& call, GameObject* object,
                                    std::string_view source, bool report) const {
    call.targetComponent.Reset();
    call.bound = BoundMethod{};
    const TypeInfo* info = TypeRegistry::Find(call.component);
    if (info == nullptr) {
        Report(report, source, call, "no component type of that name is registered");
        return false;
    }
    Component* found = nullptr;
    // The first component that passes isA wins, so with two matching components on one object the
    // binding goes to the earlier one in Components().
    for (const auto& component : object->Components()) {
        if (info->isA(*component)) {
            found = component.get();
            break;
        }
    }
    if (found == nullptr) {
        Report(report, source, call, "the object has no such component");
        return false;
    }
    // The method is looked up into a local and moved into the call only after the last check;
    // until then `call.bound` stays empty and an early return leaves the call unbound.
    BoundMethod bound;
    // A registered type may have no findMethod at all; that is reported in the same way as a
    // method name it does not know.
    if (info->findMethod == nullptr || !info->findMethod(*found, call.method, bound)) {
        Report(report, source, call,
               "unknown method (a component lists its bindable methods in its Reflect)");
        return false;
    }
    if (bound.Param() == MethodParam::Unsupported) {
        Report(report, source, call,
               "the method takes arguments a binding cannot pass (it may take none, or one "
               "bool, number, text, enumeration value or object)");
        return false;
    }
    call.targetComponent = Ref<Component>(found);
    call.bound = std::move(bound);
    return true;
}

// Needs the method that BindMethod has just stored, because the same JSON text is a path for a
// method taking an object and plain text otherwise. Each failure empties `call.bound` again, which
// is what makes Invoke skip the call.
bool PersistentCallList::BindArgument(PersistentCall& call, GameObject* argumentObject,
                                      std::string_view source, bool report) const {
    call.staticArgument = MethodArgument{};
    call.argumentText.clear();
    call.argumentObject.Reset();
    // A shared null stands in for a missing argument, so an absent "argument" and an explicit JSON
    // null take the same branch below. Binding a reference to either one copies no JSON.
    static const nlohmann::json kNone;
    const nlohmann::json& a = call.argument ? *call.argument : kNone;
    const MethodParam param = call.bound.Param();
    if (a.is_null()) {
        // Without an argument the method must take nothing, or accept the kind of value the widget
        // supplies. For a list built with MethodParam::Float, a method accepting a float passes
        // and staticArgument keeps kind None, the mark by which Invoke knows to pass the widget's
        // value. A list built with MethodParam::None has no value to offer, so a method wanting a
        // float is refused.
        if (param == MethodParam::None ||
            (_value != MethodParam::None && call.bound.Accepts(_value))) {
            return true;
        }
        Report(
            report, source, call,
            fmt::format("the method takes {} and the binding gives no argument", ParamName(param)));
        call.bound = BoundMethod{};
        return false;
    }
    if (a.is_boolean()) {
        call.staticArgument = MethodArgument::Bool(a.get<bool>());
    } else if (a.is_number_integer() &&
               !(a.is_number_unsigned() &&
                 a.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))) {
        call.staticArgument = MethodArgument::Int(a.get<std::int64_t>());
    } else if (a.is_number()) {
        call.staticArgument = MethodArgument::Float(a.get<double>());
    } else if (a.is_string() && param == MethodParam::Object) {
        if (argumentObject == nullptr) {
            call.bound = BoundMethod{};  // the path look-up has said which path is wrong
            return false;
        }
        // Only the kind is recorded here. The object is held through a Ref and fetched at each
        // Invoke, so one destroyed in the meantime is noticed instead of being reached through a
        // stale pointer.
        call.staticArgument = MethodArgument::Object(nullptr);
        call.argumentObject = Ref<GameObject>(argumentObject);
    } else if (a.is_string()) {
        call.argumentText = a.get<std::string>();
        // The text itself is attached only in Invoke. A view stored here would still point at the
        // old string after the call is copied by Clone or moved within the vector.
        call.staticArgument.kind = MethodParam::String;
    } else {
        Report(report, source, call, "an argument is a bool, a number or text");
        call.bound = BoundMethod{};
        return false;
    }
    // The kind read from the JSON must suit the method. If a method taking a bool does not accept
    // an Int, the argument 5 gives "the method takes a bool, not the argument 5".
    if (!call.bound.Accepts(call.staticArgument.kind)) {
        Report(report, source, call,
               fmt::format("the method takes {}, not the argument {}", ParamName(param), a.dump()));
        call.bound = BoundMethod{};
        return false;
    }
    return true;
}

void PersistentCallList::Invoke(const MethodArgument& value) {
    // By index: a called method may rebuild the UI, but not this list.
    for (std::size_t i = 0; i < _calls.size(); ++i) {
        const PersistentCall& call = _calls[i];
        // Passes over calls that never bound and calls whose component no longer exists; the
        // remaining calls still run, in list order.
        if (!call.bound.IsBound() || !call.targetComponent) {
            continue;
        }
        // Works on a copy, so the widget's value or a fetched object never lands in the stored
        // call, where kind None has to survive for the next Invoke.
        MethodArgument argument = call.staticArgument;
        if (argument.kind == MethodParam::None) {
            argument = value;
        } else if (argument.kind == MethodParam::String) {
            argument.stringValue = call.argumentText;
        } else if (argument.kind == MethodParam::Object) {
            argument.objectValue = call.argumentObject.Get();
            if (argument.objectValue == nullptr) {
                continue;  // the object it names is gone
            }
        }
        call.bound.Invoke(argument);
    }
}

}  // namespace engine::ui

namespace engine::ui {

// The resolver runs only when the method takes an object and the argument is text, so a text
// argument such as "Play" for a method taking a string is never looked up as a path. In the other
// cases BindArgument gets a null object, which it does not read.
template <class ResolvePath>
bool PersistentCallList::Bind(PersistentCall& call, GameObject* object, std::string_view source,
                              bool report, ResolvePath&& resolvePath) const {
    if (!BindMethod(call, object, source, report)) {
        return false;
    }
    GameObject* argumentObject = nullptr;
    if (call.bound.Param() == MethodParam::Object && call.argument && call.argument->is_string()) {
        argumentObject = resolvePath(call.argument->get_ref<const std::string&>());
    }
    return BindArgument(call, argumentObject, source, report);
}

}  // namespace engine::ui

namespace engine {

// The old list is dropped before the JSON is looked at, so null or a value that is not an array
// leaves it empty. A malformed entry is reported and left out without stopping the entries after
// it.
void FieldCodec<ui::PersistentCallList>::Read(const nlohmann::json& json,
                                              ui::PersistentCallList& list,
                                              JsonReadContext& context) {
    list._calls.clear();
    if (json.is_null()) {
        return;
    }
    if (!json.is_array()) {
        Console::Error(fmt::format("{}: a UI binding list must be an array", context.source));
        return;
    }
    list._calls.reserve(json.size());
    for (const nlohmann::json& entry : json) {
        // Returns null when the entry is not an object, the key is missing or its value is not
        // text, so one test below covers all three. The pointer refers into `json`, hence the
        // copies made into the call.
        const auto text = [&](const char* key) -> const std::string* {
            const auto it = entry.is_object() ? entry.find(key) : entry.end();
            return it != entry.end() && it->is_string() ? &it->get_ref<const std::string&>()
                                                        : nullptr;
        };
        const std::string* target = text("target");
        const std::string* component = text("component");
        const std::string* method = text("method");
        if (target == nullptr || component == nullptr || method == nullptr) {
            Console::Error(fmt::format(
                "{}: a UI binding needs \"target\", \"component\" and \"method\" as text: {}",
                context.source, entry.dump()));
            continue;
        }
        ui::PersistentCall call;
        call.target = *target;
        call.component = *component;
        call.method = *method;
        if (const auto it = entry.find("argument"); it != entry.end()) {
            // Held as a shared constant value, so the copies of a call made by Clone share one
            // JSON value.
            call.argument = std::make_shared<const nlohmann::json>(*it);
        }
        list._calls.push_back(std::move(call));
    }
    // The target may come later in the file: bind once the whole tree exists.
    context.deferred.push_back([&list, &context] {
        // The list and the context are captured by reference: both must still exist at the same
        // address when the deferred work runs.
        for (ui::PersistentCall& call : list._calls) {
            GameObject* object = detail::ResolveTreePath(context, call.target);
            if (object == nullptr) {
                continue;  // reported by the path look-up
            }
            list.Bind(call, object, context.source, true, [&context](const std::string& path) {
                return detail::ResolveTreePath(context, path);
            });
        }
    });
}

void FieldCodec<ui::PersistentCallList>::Write(nlohmann::json& json,
                                               const ui::PersistentCallList& list,
                                               JsonWriteContext& context) {
    json = nlohmann::json::array();
    for (const ui::PersistentCall& call : list._calls) {
        // The path as read is the fallback. If the component is alive and has a path in the tree
        // being written, that current path is saved instead, so a target that was renamed or moved
        // is written where it is now.
        std::string path = call.target;
        if (const Component* target = call.targetComponent.Get(); target != nullptr) {
            std::string treePath;
            if (detail::TreePathOf(context, target->GetGameObject(), treePath)) {
                path = std::move(treePath);
            }
        }
        nlohmann::json entry = {
            {"target", path}, {"component", call.component}, {"method", call.method}};
        if (call.argument && !call.argument->is_null()) {
            entry["argument"] = *call.argument;
        }
        json.push_back(std::move(entry));
    }
}

void FieldCodec<ui::PersistentCallList>::Clone(const ui::PersistentCallList& source,
                                               ui::PersistentCallList& target,
                                               CloneContext& context) {
    // Only the calls are copied; `_value` stays as the target list was constructed with, and the
    // binding below checks against that.
    target._calls = source._calls;
    for (ui::PersistentCall& call : target._calls) {
        // Calls into the copied tree go to the copies; calls out of it keep their target.
        const Object* copy =
            call.targetComponent ? detail::MapClone(context, call.targetComponent.Get()) : nullptr;
        GameObject* copiedArgument = nullptr;
        if (const Object* original = call.argumentObject.Get()) {
            copiedArgument = const_cast<GameObject*>(
                dynamic_cast<const GameObject*>(detail::MapClone(context, original)));
        }
        if (const auto* component = dynamic_cast<const Component*>(copy)) {
            GameObject* object = &component->GetGameObject();
            // Taken before Bind, which resets `call.argumentObject`. An argument outside the
            // copied tree has no copy, so the original object is passed on; the resolver returns
            // this pointer whatever path it is given.
            GameObject* argument =
                copiedArgument != nullptr ? copiedArgument : call.argumentObject.Get();
            // Checked when the template was built; a copy does not report again.
            target.Bind(call, object, {}, false,
                        [argument](const std::string&) { return argument; });
        } else if (copiedArgument != nullptr) {
            // The target lies outside the copied tree, so its binding stays as copied and only the
            // argument is switched to its copy.
            call.argumentObject = Ref<GameObject>(copiedArgument);
        }
    }
}

}  // namespace engine
