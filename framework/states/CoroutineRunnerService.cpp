/*
 * Starts routines on a host component on behalf of objects that are not components themselves, and
 * stops them through the handle it returned. Missing settings only silence the log lines, since
 * IsDebug checks for null.
 */
#include "framework/states/CoroutineRunnerService.h"

#include <memory>
#include <string>
#include <utility>

#include "framework/core/ProjectBehaviourBase.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"

namespace norix {

// _sourceSettings is declared before _settings in the class, so it already holds the path when the
// load reads it.
CoroutineRunnerService::CoroutineRunnerService(engine::Behaviour& host)
    : _settings(ResourcesExtensions::LoadResources<CoroutineRunnerSettings>(_sourceSettings)),
      _host(&host) {}

CoroutineHandle CoroutineRunnerService::StartCoroutine(engine::Routine routine,
                                                       std::string_view name) {
    if (IsDebug()) {
        Debug("Start coroutine '" + std::string(name) + "'");
    }
    engine::Behaviour* host = _host.Get();
    if (host == nullptr) {
        return CoroutineHandle({}, std::string(name));  // a dead host runs nothing
    }
    return CoroutineHandle(host->StartRoutine(std::move(routine)), std::string(name));
}

void CoroutineRunnerService::StopCoroutine(const CoroutineHandle& handle) {
    if (IsDebug()) {
        Debug("Stop coroutine '" + handle.Name() + "'");
    }
    handle.Handle().Stop();
}

}  // namespace norix
