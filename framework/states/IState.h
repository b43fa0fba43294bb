#pragma once
// An application state (the menu, a mission): entered with the scene it should load and the one
// to load when that scene is missing, exited when another state takes over. An empty name is
// none; states copy the names if they keep them.

#include <string_view>

namespace norix {

class IState {
public:
    virtual ~IState() = default;

    virtual void Enter(std::string_view sceneName, std::string_view defaultSceneName) = 0;
    virtual void Exit() = 0;
};

}  // namespace norix
