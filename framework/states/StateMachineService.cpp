/*
 * Owns one state object per type and switches between them. A state goes in through AddState;
 * EnterState then drives a change: ChangeState calls Exit on the active state, GetState looks up
 * the new one, and Enter runs with the two scene names. When the requested type was not added, the
 * old state has already exited and no state is active afterwards.
 */
#include "framework/states/StateMachineService.h"

#include <fmt/format.h>

#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"
#include "framework/core/TypeName.h"

namespace norix {

// _sourceSettings is declared before _settings, so it already holds its path when this initializer
// reads it.
StateMachineService::StateMachineService()
    : _settings(ResourcesExtensions::LoadResources<StateMachineSettings>(_sourceSettings)) {}

bool StateMachineService::AddState(const std::type_info& type, std::unique_ptr<IState> state) {
    // A duplicate leaves the first state in place; the rejected one is destroyed with the
    // parameter.
    const auto [it, added] = _states.try_emplace(std::type_index(type), std::move(state));
    if (!added) {
        Error(fmt::format("State '{}' is already added", ShortTypeName(type)));
        return false;
    }
    if (IsDebug()) {
        Debug(fmt::format("Add '{}' state to list. Count states: {}", ShortTypeName(type),
                          _states.size()));
    }
    return true;
}

void StateMachineService::EnterState(const std::type_info& type, std::string_view sceneName,
                                     std::string_view defaultSceneName) {
    if (IsDebug()) {
        Debug(fmt::format("Enter '{}' state", ShortTypeName(type)));
    }
    if (IState* state = ChangeState(type)) {
        state->Enter(sceneName, defaultSceneName);
    }
}

IState* StateMachineService::ChangeState(const std::type_info& type) {
    if (_activeState != nullptr) {
        _activeState->Exit();
    }
    _activeState = GetState(type);
    if (IsDebug()) {
        Debug(fmt::format("Change on '{}' state", ShortTypeName(type)));
    }
    return _activeState;
}

IState* StateMachineService::GetState(const std::type_info& type) {
    const auto it = _states.find(std::type_index(type));
    if (it == _states.end() || it->second == nullptr) {
        Error(fmt::format("State '{}' is not found", ShortTypeName(type)));
        return nullptr;
    }
    return it->second.get();
}

}  // namespace norix
