#pragma once
// Short names of types for messages: the class name without namespaces ("LoggerService",
// "IMissionService"), also inside template arguments ("SaveLoadService<ProgressData>").

#include <string>
#include <typeinfo>

namespace norix {

// The dynamic type when given typeid of an object.
std::string ShortTypeName(const std::type_info& type);

template <class T>
const std::string& TypeName() {
    static const std::string name = ShortTypeName(typeid(T));
    return name;
}

// The short name of the object's own class.
template <class T>
std::string TypeNameOf(const T& object) {
    return ShortTypeName(typeid(object));
}

}  // namespace norix
