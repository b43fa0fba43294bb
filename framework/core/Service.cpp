/*
 * Owns the services and drives their life cycle. Append puts each one at the end of _services, and
 * the bootstraps' calls walk that list from the front: one lifetime at a time for set-up, enable,
 * start, pause, disable and destroy, the whole list for ticks. Lifetime passes take a snapshot and
 * look each service up again before calling it, because a service may register or remove others
 * while it runs. For a lifetime, SetupFromBehaviourAsync begins first and DestroyFromBehaviour
 * comes last.
 */
#include "framework/core/Service.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>
#include <utility>

#include "framework/core/IFixedTickable.h"
#include "framework/core/ILateTickable.h"
#include "framework/core/ITickable.h"
#include "framework/core/TypeName.h"

namespace norix {

namespace {

std::string_view NameOf(ServiceType type) {
    const std::string_view name = engine::EnumToString(type);
    return name.empty() ? std::string_view("Unknown") : name;
}

}  // namespace

Service::Service(const NorixSettings& settings) : _settings(&settings) {
    _container = this;
}

// The flag goes down first, so that a set-up still waiting sees it on resuming and touches nothing
// here. The slots are removed while the services still exist; then the services are freed from the
// last registered to the first, so a later one can still use an earlier one in its destructor.
Service::~Service() {
    *_alive = false;
    for (const Entry& entry : _services) {
        entry.removeSlot();
    }
    while (!_services.empty()) {
        _services.pop_back();
    }
    // A newer container may have taken over the pointer, and that one must stay current.
    if (_container == this) {
        _container = nullptr;
    }
}

void Service::ReportMissing(const std::type_info& type, ServiceType lifetime, bool isNorix) const {
    const std::string name = ShortTypeName(type);
    std::string message = fmt::format("{} service '{}' not registered. ", NameOf(lifetime), name);
    if (isNorix) {
        message +=
            "Select 'Assets/Resources/NorixSettings', enter checkbox on the service you need and "
            "click 'Resolve'";
    } else {
        message += "Register the service '" + name + "'";
    }
    // Logging is not const, but a failed lookup must stay callable from const code.
    const_cast<Service*>(this)->Error(message);
}

void Service::ReportDuplicate(ServiceType type, const IService& registered) {
    Error(
        fmt::format("{} service '{}' is already registered", NameOf(type), TypeNameOf(registered)));
}

// The tick interfaces and lifetime marks are looked up once here, which spares the per-frame loops
// a dynamic_cast. raw stays valid after the move because the entry owns the same object.
void Service::Append(std::unique_ptr<IService> service, void (*removeSlot)(), ServiceType type) {
    IService* raw = service.get();
    _services.push_back(Entry{
        std::move(service),
        removeSlot,
        dynamic_cast<ITickable*>(raw),
        dynamic_cast<IFixedTickable*>(raw),
        dynamic_cast<ILateTickable*>(raw),
        dynamic_cast<IProjectService*>(raw) != nullptr,
        dynamic_cast<ISceneService*>(raw) != nullptr,
    });
    if (_settings->Debug) {
        Debug(fmt::format("{} service '{}' registered. Count services: {}", NameOf(type),
                          TypeNameOf(*raw), _services.size()));
    }
    if (auto* saveLoad = dynamic_cast<ISaveLoadService<>*>(raw)) {
        _saveLoad = saveLoad;
    }
}

// Selection goes by the marker interfaces a service implements: one with both is in both lists,
// and one with neither is in no lifetime pass, though it may still tick. The pointers own nothing.
std::vector<IService*> Service::GetServicesByType(ServiceType type) const {
    std::vector<IService*> selected;
    selected.reserve(_services.size());
    for (const Entry& entry : _services) {
        if ((type == ServiceType::Project && entry.isProject) ||
            (type == ServiceType::Scene && entry.isScene)) {
            selected.push_back(entry.service.get());
        }
    }
    return selected;
}

std::vector<Service::Slot> Service::GetActionsByType(ServiceType type) const {
    std::vector<Slot> selected;
    selected.reserve(_services.size());
    for (const Entry& entry : _services) {
        if ((type == ServiceType::Project && entry.isProject) ||
            (type == ServiceType::Scene && entry.isScene)) {
            selected.push_back(Slot{entry.service.get(), entry.removeSlot});
        }
    }
    return selected;
}

// Passes work on snapshots; a service removed (and so destroyed) meanwhile is skipped.
bool Service::Contains(const IService* service) const {
    // Compares addresses without following the pointer, so a pointer to a service already
    // destroyed may be passed.
    return std::any_of(_services.begin(), _services.end(),
                       [service](const Entry& entry) { return entry.service.get() == service; });
}

void Service::DebugLine(ServiceType type, const IService& service, std::string_view what) {
    if (_settings->Debug) {
        Debug(fmt::format("{} service '{}' {}", NameOf(type), TypeNameOf(service), what));
    }
}

// Phases run one after another over the whole lifetime: with two services, both are injected and
// checked before the first one's InitAsync, and the second's starts once the first's is done. Each
// phase takes a new snapshot, so a service registered during Inject misses that phase but is still
// checked and initialised.
engine::Task<> Service::SetupFromBehaviourAsync(ServiceType type) {
    const std::shared_ptr<bool> alive = _alive;
    Inject(type);
    CheckSettings(type);
    for (IService* service : GetServicesByType(type)) {
        if (!Contains(service)) {
            continue;
        }
        co_await service->InitAsync();
        // The container may have been destroyed during the wait. The local copy of the flag
        // outlives it; no member may be read before this test.
        if (!*alive) {
            co_return;
        }
        if (Contains(service)) {
            DebugLine(type, *service, "initiated");
        }
    }
    AddToSavedList(type);
}

void Service::StartFromBehaviour(ServiceType type) {
    Start(type);
}

void Service::OnEnableFromBehaviour(ServiceType type) {
    OnEnable(type);
}

void Service::PauseFromBehaviour(ServiceType type, bool isPause) {
    Pause(type, isPause);
}

void Service::UpdateFromBehaviour() {
    // Walked by index because Tick may register a service and so reallocate the vector, which
    // would invalidate iterators. The size is read again on each turn, so the newcomer ticks in
    // the same pass.
    for (std::size_t i = 0; i < _services.size(); ++i) {
        if (ITickable* tickable = _services[i].tickable) {
            tickable->Tick();
        }
    }
}

void Service::FixedUpdateFromBehaviour() {
    for (std::size_t i = 0; i < _services.size(); ++i) {
        if (IFixedTickable* tickable = _services[i].fixedTickable) {
            tickable->FixedTick();
        }
    }
}

void Service::LateUpdateFromBehaviour() {
    for (std::size_t i = 0; i < _services.size(); ++i) {
        if (ILateTickable* tickable = _services[i].lateTickable) {
            tickable->LateTick();
        }
    }
}

void Service::OnDisableFromBehaviour(ServiceType type) {
    OnDisable(type);
}

// The order matters: services get Destroy and leave the saved list while _services still holds
// them, and Remove then frees them.
void Service::DestroyFromBehaviour(ServiceType type) {
    Destroy(type);
    RemoveFromSavedList(type);
    Remove(type);
}

void Service::Inject(ServiceType type) {
    for (IService* service : GetServicesByType(type)) {
        if (Contains(service)) {
            service->Inject();
            DebugLine(type, *service, "injected");
        }
    }
}

void Service::CheckSettings(ServiceType type) {
    for (IService* service : GetServicesByType(type)) {
        if (Contains(service)) {
            service->CheckSettings();
            DebugLine(type, *service, "check settings");
        }
    }
}

void Service::AddToSavedList(ServiceType type) {
    if (_saveLoad == nullptr) {
        return;
    }
    for (IService* service : GetServicesByType(type)) {
        // _saveLoad is tested again on each turn because Remove clears it if the save/load service
        // goes away during the walk.
        if (_saveLoad != nullptr && Contains(service)) {
            _saveLoad->AddToSavedList(*service);
            DebugLine(type, *service, "add to 'Saved List'");
        }
    }
}

void Service::RemoveFromSavedList(ServiceType type) {
    if (_saveLoad == nullptr) {
        return;
    }
    for (IService* service : GetServicesByType(type)) {
        if (_saveLoad != nullptr && Contains(service)) {
            _saveLoad->RemoveFromSavedList(*service);
            DebugLine(type, *service, "remove from 'Saved List'");
        }
    }
}

void Service::Start(ServiceType type) {
    for (IService* service : GetServicesByType(type)) {
        if (Contains(service)) {
            service->Start();
            DebugLine(type, *service, "started");
        }
    }
}

void Service::OnEnable(ServiceType type) {
    for (IService* service : GetServicesByType(type)) {
        if (Contains(service)) {
            service->OnEnable();
            DebugLine(type, *service, "enabled");
        }
    }
}

void Service::Pause(ServiceType type, bool isPause) {
    const std::string_view what = isPause ? "paused 'True'" : "paused 'False'";
    for (IService* service : GetServicesByType(type)) {
        if (Contains(service)) {
            service->Pause(isPause);
            DebugLine(type, *service, what);
        }
    }
}

void Service::OnDisable(ServiceType type) {
    for (IService* service : GetServicesByType(type)) {
        if (Contains(service)) {
            service->OnDisable();
            DebugLine(type, *service, "disabled");
        }
    }
}

void Service::Destroy(ServiceType type) {
    for (IService* service : GetServicesByType(type)) {
        if (Contains(service)) {
            service->Destroy();
            DebugLine(type, *service, "destroyed");
        }
    }
}

void Service::Remove(ServiceType type) {
    // Slots go first for the whole lifetime, before this method frees any of its services.
    for (const Slot& slot : GetActionsByType(type)) {
        if (Contains(slot.service)) {
            slot.removeSlot();
            DebugLine(type, *slot.service, "invoke action 'Remove'");
        }
    }
    for (IService* service : GetServicesByType(type)) {
        const auto it = std::find_if(_services.begin(), _services.end(), [service](const Entry& e) {
            return e.service.get() == service;
        });
        if (it == _services.end()) {
            continue;
        }
        // The line names the service before it goes; the count is what is left.
        const std::string name = TypeNameOf(*service);
        // Taken out of the entry before the erase, so that the object outlives its place in the
        // list: the cast below needs it alive, and its destructor runs at the reset, when neither
        // the list nor _saveLoad refers to it.
        std::unique_ptr<IService> removed = std::move(it->service);
        _services.erase(it);
        if (_saveLoad != nullptr && dynamic_cast<ISaveLoadService<>*>(removed.get()) == _saveLoad) {
            _saveLoad = nullptr;
        }
        if (_settings->Debug) {
            Debug(fmt::format("{} service '{}' remove. Count services: {}", NameOf(type), name,
                              _services.size()));
        }
        removed.reset();
    }
    // Ending the project lifetime also withdraws the container as the current one, even if a scene
    // bootstrap still holds it. Until another is built, a scene that starts afterwards fails in
    // its Setup.
    if (type == ServiceType::Project) {
        if (_container == this) {
            _container = nullptr;
        }
        Debug("'Service container' removed", _settings->Debug);
    }
}

}  // namespace norix
