#pragma once
// Holds the application's states by type and switches between them: at most one is active, and
// entering a state first exits the active one.
//
//   stateMachine->AddState(typeid(MenuState), std::make_unique<MenuState>());
//   stateMachine->Enter<MenuState>("Menu", "Menu");

#include <concepts>
#include <memory>
#include <string_view>
#include <typeinfo>

#include "framework/core/INorixService.h"
#include "framework/states/IState.h"

namespace norix {

class IStateMachineService : public virtual INorixService {
public:
    // Keeps `state` for the whole run. A type is added once: a second add is refused with an
    // error line, answers false and the first state stays.
    virtual bool AddState(const std::type_info& type, std::unique_ptr<IState> state) = 0;

    // Exits the active state, then enters the one stored under TState with the two names. With
    // no such state an error line is written and none is active afterwards.
    template <class TState>
    requires std::derived_from<TState, IState>
    void Enter(std::string_view sceneName, std::string_view defaultSceneName) {
        EnterState(typeid(TState), sceneName, defaultSceneName);
    }

protected:
    virtual void EnterState(const std::type_info& type, std::string_view sceneName,
                            std::string_view defaultSceneName) = 0;
};

}  // namespace norix
