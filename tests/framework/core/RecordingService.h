/*
 * Supplies the services that the container and bootstrap tests register. Behaviour comes from
 * RecordingService, while an almost empty interface beside it decides the slot a service is
 * registered under and the lifetime it belongs to. Every recorded step goes through Note, which
 * appends "<name>.<step>" to the journal, so one vector shows the order of calls across several
 * services. The journal is borrowed and has to outlive the services, since their destructors write
 * to it as well. HoldInit has to come before InitAsync runs, and CompleteInit or FailInit after
 * it.
 */
#pragma once
// Test services that write every lifecycle call into a shared journal, can fail at a chosen
// step, and can hold their initialisation open until the test completes it.

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TaskCompletionSource.h"
#include "framework/core/IFixedTickable.h"
#include "framework/core/ILateTickable.h"
#include "framework/core/ISaveLoadService.h"
#include "framework/core/ISceneService.h"
#include "framework/core/ITickable.h"
#include "framework/core/ServiceBase.h"

namespace norix::coretest {

using Journal = std::vector<std::string>;

// Overrides the lifecycle steps with recording ones, so a concrete test service needs just a name
// and an interface.
class RecordingService : public ServiceBase {
public:
    RecordingService(Journal& journal, std::string name)
        : _journal(&journal), _name(std::move(name)) {}
    // Marks the moment the object is really freed, which the journal can then tell apart from the
    // earlier Destroy step.
    ~RecordingService() override { Note("~"); }

    // The step ("Inject", "Init", "Start", ...) that throws instead of running.
    void FailAt(std::string step) { _failAt = std::move(step); }
    // InitAsync returns a task that completes when the test calls CompleteInit.
    void HoldInit() { _held.emplace_back(); }
    // Needs an earlier HoldInit, because back() on an empty vector is undefined. Code waiting on
    // the task may resume inside this call.
    void CompleteInit() { _held.back().SetResult(); }
    // Ends the held task with an exception, so the failure reaches the waiting set-up later and
    // not from the InitAsync call itself.
    void FailInit() {
        _held.back().SetException(std::make_exception_ptr(std::runtime_error("init failed")));
    }

    void Inject() override { Note("Inject"); }
    void CheckSettings() override { Note("CheckSettings"); }
    // A held service writes "InitAsync" and never reaches Init; one that is not held leaves the
    // work to the base class, and its journal shows "Init" instead.
    engine::Task<> InitAsync() override {
        if (!_held.empty()) {
            Note("InitAsync");
            return _held.back().GetTask();
        }
        return ServiceBase::InitAsync();
    }
    void Start() override { Note("Start"); }
    void OnEnable() override { Note("OnEnable"); }
    void Pause(bool isPause) override { Note(isPause ? "Pause(true)" : "Pause(false)"); }
    void OnDisable() override { Note("OnDisable"); }
    void Destroy() override { Note("Destroy"); }

protected:
    void Init() override { Note("Init"); }
    // Writes the entry before it throws, so a failing step is still the last thing the service has
    // in the journal. With the name "Beta" and FailAt("Init") that is "Beta.Init", followed by the
    // error "Beta failed at Init".
    void Note(const std::string& step) {
        _journal->push_back(_name + "." + step);
        if (step == _failAt) {
            throw std::runtime_error(_name + " failed at " + step);
        }
    }

private:
    Journal* _journal;
    std::string _name;
    std::string _failAt;
    // Used as an optional: empty means the initialisation is not held.
    std::vector<engine::TaskCompletionSource<>> _held;
};

// Each interface is a type of its own and so a slot of its own in SingleService. The virtual bases
// let a class that reaches the same base by several virtual paths hold one copy of it.
class IAlphaService : public virtual IProjectService {};
class IBetaService : public virtual IProjectService {};
class IGammaService : public virtual IProjectService {};
// No class in this header implements it, which suits a lookup that has to find nothing.
class IMissionService : public virtual IProjectService {};
class ISocialService : public virtual INorixService {};
class IEnemyService : public virtual ISceneService {};
class IInputService : public virtual ISceneService {};
class IPlainService : public virtual IService {};

class AlphaService final : public RecordingService, public IAlphaService {
public:
    explicit AlphaService(Journal& journal, std::string name = "Alpha")
        : RecordingService(journal, std::move(name)) {}
};
// Shares IAlphaService with AlphaService, so the two compete for one slot while the journal still
// tells them apart.
class OtherAlphaService final : public RecordingService, public IAlphaService {
public:
    explicit OtherAlphaService(Journal& journal) : RecordingService(journal, "OtherAlpha") {}
};
class BetaService final : public RecordingService, public IBetaService {
public:
    explicit BetaService(Journal& journal) : RecordingService(journal, "Beta") {}
};
class GammaService final : public RecordingService, public IGammaService {
public:
    explicit GammaService(Journal& journal) : RecordingService(journal, "Gamma") {}
};
class EnemyService final : public RecordingService, public IEnemyService {
public:
    explicit EnemyService(Journal& journal) : RecordingService(journal, "Enemy") {}
};
class InputService final : public RecordingService, public IInputService {
public:
    explicit InputService(Journal& journal) : RecordingService(journal, "Input") {}
};

// Ticks on all three clocks, or on the ones its interfaces say.
class FrameService final : public RecordingService, public IBetaService, public ITickable {
public:
    // Registered as IBetaService, so it takes the place of BetaService in a test.
    explicit FrameService(Journal& journal) : RecordingService(journal, "Frame") {}
    void Tick() override { Note("Tick"); }
};
class PhysicsSceneService final : public RecordingService,
                                  public IEnemyService,
                                  public IFixedTickable,
                                  public ILateTickable {
public:
    explicit PhysicsSceneService(Journal& journal) : RecordingService(journal, "Physics") {}
    void FixedTick() override { Note("FixedTick"); }
    void LateTick() override { Note("LateTick"); }
};
class AllTicksService final : public RecordingService,
                              public IGammaService,
                              public ITickable,
                              public IFixedTickable,
                              public ILateTickable {
public:
    explicit AllTicksService(Journal& journal) : RecordingService(journal, "AllTicks") {}
    void Tick() override { Note("Tick"); }
    void FixedTick() override { Note("FixedTick"); }
    void LateTick() override { Note("LateTick"); }
};

// Each N makes a distinct type and with it a distinct slot, so a test can fill many slots without
// a class written out for each.
template <int N>
class INumberedProject : public virtual IProjectService {};
template <int N>
class INumberedScene : public virtual ISceneService {};

template <int N>
class NumberedProjectService final : public RecordingService, public INumberedProject<N> {
public:
    // The number becomes part of the journal name: N = 7 writes "P7.Destroy".
    explicit NumberedProjectService(Journal& journal)
        : RecordingService(journal, "P" + std::to_string(N)) {}
};
template <int N>
class NumberedSceneService final : public RecordingService, public INumberedScene<N> {
public:
    explicit NumberedSceneService(Journal& journal)
        : RecordingService(journal, "S" + std::to_string(N)) {}
};

// Keeps the services handed to it, in order.
class SavedListService final : public RecordingService, public ISaveLoadService<> {
public:
    explicit SavedListService(Journal& journal) : RecordingService(journal, "SaveLoad") {}
    // Stores the address without owning the service, so the lists are to be read while the
    // container still holds it. The call is not written to the journal.
    void AddToSavedList(IService& saveable) override { saved.push_back(&saveable); }
    void RemoveFromSavedList(IService& saveable) override { removed.push_back(&saveable); }

    std::vector<IService*> saved;
    std::vector<IService*> removed;
};

}  // namespace norix::coretest
