/*
 * Connects names to this group's code in two steps: `RegisterSdkTypes` gives the settings assets
 * their type names, and `AddSdkServiceFactories` hands over one function per service. Adding a
 * factory builds nothing; the service is constructed when its function runs, and is then passed to
 * the container under its interface as a `Project` service. The bootstrap argument goes unused in
 * all of them.
 */
#include "framework/sdk/SdkTypes.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "framework/core/NorixServiceFactories.h"
#include "framework/core/ProjectBehaviourBase.h"
#include "framework/core/Service.h"
#include "framework/sdk/AppMetricaService.h"
#include "framework/sdk/AppMetricaSettings.h"
#include "framework/sdk/CasService.h"
#include "framework/sdk/CasSettings.h"
#include "framework/sdk/FirebaseAppService.h"
#include "framework/sdk/FirebaseAppSettings.h"
#include "framework/sdk/FirebaseRemoteConfigService.h"
#include "framework/sdk/FirebaseRemoteConfigSettings.h"

namespace norix {

// The names are literals, independent of the class names: renaming a class must leave them as they
// are, or files that use them no longer match.
void RegisterSdkTypes() {
    engine::TypeRegistry::Register<AppMetricaSettings>("AppMetricaSettings");
    engine::TypeRegistry::Register<CasSettings>("CasSettings");
    engine::TypeRegistry::Register<FirebaseAppSettings>("FirebaseAppSettings");
    engine::TypeRegistry::Register<FirebaseRemoteConfigSettings>("FirebaseRemoteConfigSettings");
}

void AddSdkServiceFactories() {
    NorixServiceFactories::Add(
        "FirebaseAppService", [](ProjectBehaviourBase& /*bootstrap*/, Service& container) {
            container.RegisterSingle<IFirebaseAppService>(std::make_unique<FirebaseAppService>(),
                                                          ServiceType::Project);
        });
    NorixServiceFactories::Add("AppMetricaService",
                               [](ProjectBehaviourBase& /*bootstrap*/, Service& container) {
                                   container.RegisterSingle<IAppMetricaService>(
                                       std::make_unique<AppMetricaService>(), ServiceType::Project);
                               });
    // This name has no "Service" ending, unlike the other three; it must match the name of the
    // switch, not of the class.
    NorixServiceFactories::Add(
        "FirebaseRemoteConfig", [](ProjectBehaviourBase& /*bootstrap*/, Service& container) {
            container.RegisterSingle<IFirebaseRemoteConfigService>(
                std::make_unique<FirebaseRemoteConfigService>(), ServiceType::Project);
        });
    NorixServiceFactories::Add("CasService", [](ProjectBehaviourBase& /*bootstrap*/, Service& c) {
        c.RegisterSingle<ICasService>(std::make_unique<CasService>(), ServiceType::Project);
    });
}

}  // namespace norix
