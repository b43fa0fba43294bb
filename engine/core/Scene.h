#pragma once
// A loaded scene: a name and the root objects that belong to it. The world keeps two special
// scenes besides the loaded one: the objects kept across loads, and the templates of prefabs,
// which never receive life events.

#include <string>

namespace engine {

enum class SceneKind { Loaded, DontDestroyOnLoad, Templates };

class Scene {
public:
    Scene(std::string name, SceneKind kind) : _name(std::move(name)), _kind(kind) {}

    const std::string& GetName() const { return _name; }
    SceneKind Kind() const { return _kind; }
    bool IsTemplates() const { return _kind == SceneKind::Templates; }

private:
    std::string _name;
    SceneKind _kind;
};

}  // namespace engine
