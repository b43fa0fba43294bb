/*
 * Provides concrete bootstraps over the project and scene bases, so tests can drive the real
 * startup path with services of their own. The callback given to a recording bootstrap runs inside
 * the base's registration hook and calls Add for each service.
 */
#pragma once
// Bootstrap components for the tests: one that overrides nothing (scenes name it), and
// recording ones that register the test's services and note when PostAwake runs.

#include <functional>
#include <memory>
#include <utility>

#include "framework/core/ProjectBehaviourBase.h"
#include "framework/core/SceneBehaviourBase.h"
#include "tests/framework/core/RecordingService.h"

namespace norix::coretest {

class PlainProjectBehaviour final : public ProjectBehaviourBase {};

template <class TBase>
class RecordingBootstrap final : public TBase {
public:
    using Registrar = std::function<void(RecordingBootstrap&)>;

    // Leaves the journal null and the registrar empty, so both hooks do nothing.
    RecordingBootstrap() = default;
    // Keeps only the journal's address, so the journal must outlive this component.
    RecordingBootstrap(Journal& journal, Registrar registrar)
        : _journal(&journal), _registrar(std::move(registrar)) {}

    template <class TService, class TConcrete>
    TConcrete& Add(std::unique_ptr<TConcrete> service) {
        // Taken before the move empties the pointer; valid only while the new owner keeps the
        // service.
        TConcrete& added = *service;
        this->template RegisterService<TService>(std::move(service));
        return added;
    }

protected:
    void RegisterGameServices() override {
        // Calling an empty std::function would throw.
        if (_registrar) {
            _registrar(*this);
        }
    }
    void PostAwake() override {
        if (_journal != nullptr) {
            _journal->push_back("PostAwake");
        }
    }

private:
    Journal* _journal = nullptr;
    Registrar _registrar;
};

using RecordingProjectBehaviour = RecordingBootstrap<ProjectBehaviourBase>;
using RecordingSceneBehaviour = RecordingBootstrap<SceneBehaviourBase>;

}  // namespace norix::coretest
