#pragma once
// The framework's state machine: the states the application adds once after start-up, keyed by
// their type, and the one that is active.

#include <memory>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "framework/core/ServiceBase.h"
#include "framework/states/IStateMachineService.h"
#include "framework/states/StateMachineSettings.h"

namespace norix {

class StateMachineService final : public ServiceBase, public IStateMachineService {
public:
    StateMachineService();  // loads "Norix/StateMachineSettings"

    bool AddState(const std::type_info& type, std::unique_ptr<IState> state) override;

protected:
    void EnterState(const std::type_info& type, std::string_view sceneName,
                    std::string_view defaultSceneName) override;

private:
    IState* ChangeState(const std::type_info& type);
    IState* GetState(const std::type_info& type);
    bool IsDebug() const { return _settings != nullptr && _settings->Debug; }

    std::string_view _sourceSettings = "Norix/StateMachineSettings";
    const StateMachineSettings* _settings = nullptr;
    std::unordered_map<std::type_index, std::unique_ptr<IState>> _states;
    IState* _activeState = nullptr;
};

}  // namespace norix
