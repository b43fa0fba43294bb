#pragma once
// The routine runner: starts and stops routines on its host component (the project bootstrap
// passes itself), so a routine ends when it ends, when it is stopped or when the host goes.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "framework/core/ServiceBase.h"
#include "framework/states/CoroutineRunnerSettings.h"
#include "framework/states/ICoroutineRunnerService.h"

namespace norix {

class CoroutineRunnerService final : public ServiceBase, public ICoroutineRunnerService {
public:
    // Loads "Norix/CoroutineRunnerSettings".
    explicit CoroutineRunnerService(engine::Behaviour& host);

    CoroutineHandle StartCoroutine(engine::Routine routine,
                                   std::string_view name = "Routine") override;
    void StopCoroutine(const CoroutineHandle& handle) override;

private:
    bool IsDebug() const { return _settings != nullptr && _settings->Debug; }

    std::string_view _sourceSettings = "Norix/CoroutineRunnerSettings";
    const CoroutineRunnerSettings* _settings = nullptr;
    engine::Ref<engine::Behaviour> _host;
};

}  // namespace norix
