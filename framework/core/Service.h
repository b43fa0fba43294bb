#pragma once
// The one service container of a run. It owns every registered service, makes each reachable
// by its interface in constant time (GetSingle reads a static slot), and drives the services
// of one lifetime through set-up, the engine's events and tear-down, in registration order.
// Ticks reach the services of both lifetimes.

#include <cstddef>
#include <memory>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Task.h"
#include "framework/core/INorixService.h"
#include "framework/core/IProjectService.h"
#include "framework/core/ISaveLoadService.h"
#include "framework/core/ISceneService.h"
#include "framework/core/IService.h"
#include "framework/core/NetNorix.h"
#include "framework/core/NorixSettings.h"
#include "framework/core/ServiceType.h"
#include "framework/core/SingleService.h"

namespace norix {

class ITickable;
class IFixedTickable;
class ILateTickable;

class Service final : public NetNorix, public std::enable_shared_from_this<Service> {
public:
    // Publishes itself as Container, replacing any earlier one.
    explicit Service(const NorixSettings& settings);
    // Empties the slots of the services it still holds and destroys them, newest first.
    ~Service();
    Service(const Service&) = delete;
    Service& operator=(const Service&) = delete;

    // The current container; null before the project bootstrap made one and after the
    // project services were removed.
    static Service* Container() { return _container; }

    // Takes ownership. A second service for a taken interface is logged and destroyed at once
    // (then the answer is null); `type` only names the lifetime in the log line.
    template <class TService>
    TService* RegisterSingle(std::unique_ptr<TService> service, ServiceType type);

    template <class TService>
    TService* GetSingle() const {
        if (TService* found = SingleService<TService>::Instance()) [[likely]] {
            return found;
        }
        ReportMissing(typeid(TService), LifetimeOf<TService>(),
                      std::is_base_of_v<INorixService, TService>);
        return nullptr;
    }

    // The same without a line when there is none: for a service a part can do without.
    template <class TService>
    TService* FindSingle() const {
        return SingleService<TService>::Instance();
    }

    // Inject, check settings, then each initialisation awaited in turn, then the hand-off to
    // the save/load service. Returns at the first initialisation still pending.
    engine::Task<> SetupFromBehaviourAsync(ServiceType type);
    void StartFromBehaviour(ServiceType type);
    void OnEnableFromBehaviour(ServiceType type);
    void PauseFromBehaviour(ServiceType type, bool isPause);
    // Ticks walk the live list: a tick must not register or remove services.
    void UpdateFromBehaviour();
    void FixedUpdateFromBehaviour();
    void LateUpdateFromBehaviour();
    void OnDisableFromBehaviour(ServiceType type);
    // Destroy pass, the saved-list removal, then the slots are emptied and the services go.
    void DestroyFromBehaviour(ServiceType type);

    std::size_t Count() const { return _services.size(); }

private:
    struct Entry {
        std::unique_ptr<IService> service;
        void (*removeSlot)();
        // Resolved once at registration, so a tick is one pointer test.
        ITickable* tickable;
        IFixedTickable* fixedTickable;
        ILateTickable* lateTickable;
        bool isProject;
        bool isScene;
    };
    struct Slot {
        IService* service;
        void (*removeSlot)();
    };

    template <class TService>
    static constexpr ServiceType LifetimeOf() {
        if constexpr (std::is_base_of_v<ISceneService, TService>) {
            return ServiceType::Scene;
        } else if constexpr (std::is_base_of_v<IProjectService, TService>) {
            return ServiceType::Project;
        } else {
            return ServiceType::Unknown;
        }
    }

    void ReportMissing(const std::type_info& type, ServiceType lifetime, bool isNorix) const;
    void ReportDuplicate(ServiceType type, const IService& registered);
    void Append(std::unique_ptr<IService> service, void (*removeSlot)(), ServiceType type);

    std::vector<IService*> GetServicesByType(ServiceType type) const;
    std::vector<Slot> GetActionsByType(ServiceType type) const;
    bool Contains(const IService* service) const;
    void DebugLine(ServiceType type, const IService& service, std::string_view what);

    void Inject(ServiceType type);
    void CheckSettings(ServiceType type);
    void AddToSavedList(ServiceType type);
    void RemoveFromSavedList(ServiceType type);
    void Start(ServiceType type);
    void OnEnable(ServiceType type);
    void Pause(ServiceType type, bool isPause);
    void OnDisable(ServiceType type);
    void Destroy(ServiceType type);
    void Remove(ServiceType type);

    const NorixSettings* _settings;
    std::vector<Entry> _services;
    ISaveLoadService<>* _saveLoad = nullptr;
    // Read by a set-up that resumes after the container is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    static inline Service* _container = nullptr;
};

template <class TService>
TService* Service::RegisterSingle(std::unique_ptr<TService> service, ServiceType type) {
    static_assert(std::is_base_of_v<IService, TService>, "services implement IService");
    if (service == nullptr) {
        return nullptr;
    }
    if (TService* registered = SingleService<TService>::_instance) {
        ReportDuplicate(type, *registered);
        return nullptr;
    }
    TService* raw = service.get();
    SingleService<TService>::_instance = raw;
    Append(std::unique_ptr<IService>(std::move(service)), &SingleService<TService>::Remove, type);
    return raw;
}

template <class TService>
TService* NetNorix::GetService() const {
    Service* container = Service::Container();
    return container != nullptr ? container->GetSingle<TService>() : nullptr;
}

}  // namespace norix
