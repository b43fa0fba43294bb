/*
 * Connects the service classes to the engine and the framework by name. RegisterServicesTypes
 * pairs settings and component classes with the names in the type registry, and
 * AddServicesServiceFactories stores one lambda per service under that service's name. A service
 * is constructed only when its lambda runs, and the lambda hands it to the container it is given.
 */
#include "framework/services/ServicesTypes.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "framework/core/NorixServiceFactories.h"
#include "framework/core/ProjectBehaviourBase.h"
#include "framework/core/Service.h"
#include "framework/services/AudioService.h"
#include "framework/services/AudioSettings.h"
#include "framework/services/DateTimeService.h"
#include "framework/services/DateTimeSettings.h"
#include "framework/services/LocalizationService.h"
#include "framework/services/LocalizationSettings.h"
#include "framework/services/LocalizedText.h"
#include "framework/services/LocalizedTextLegacy.h"
#include "framework/services/NotificationService.h"
#include "framework/services/NotificationSettings.h"
#include "framework/services/NumbersService.h"
#include "framework/services/NumbersSettings.h"
#include "framework/services/RandomService.h"
#include "framework/services/RandomSettings.h"
#include "framework/services/ScreenSafeArea.h"
#include "framework/services/SocialService.h"
#include "framework/services/SocialSettings.h"
#include "framework/services/StatusBar.h"
#include "framework/services/VibrationService.h"
#include "framework/services/VibrationSettings.h"

namespace norix {

// Each string is written by hand beside its class, and the compiler does not check that the two
// agree. Whatever refers to a type by its registered name depends on the exact spelling, so
// renaming a class here means deciding separately whether its string may change.
void RegisterServicesTypes() {
    engine::TypeRegistry::Register<AudioSettings>("AudioSettings");
    engine::TypeRegistry::Register<DateTimeSettings>("DateTimeSettings");
    engine::TypeRegistry::Register<LocalizationSettings>("LocalizationSettings");
    engine::TypeRegistry::Register<LocalizedText>("LocalizedText");
    engine::TypeRegistry::Register<LocalizedTextLegacy>("LocalizedTextLegacy");
    engine::TypeRegistry::Register<NotificationSettings>("NotificationSettings");
    engine::TypeRegistry::Register<NumbersSettings>("NumbersSettings");
    engine::TypeRegistry::Register<RandomSettings>("RandomSettings");
    engine::TypeRegistry::Register<ScreenSafeArea>("ScreenSafeArea");
    engine::TypeRegistry::Register<SocialSettings>("SocialSettings");
    engine::TypeRegistry::Register<StatusBar>("StatusBar");
    engine::TypeRegistry::Register<VibrationSettings>("VibrationSettings");
}

// The factories share one signature, and none of these needs the bootstrap object, hence the
// unnamed parameter. Each registers its service under the interface type, which is what callers
// ask for: LocalizedText requests ILocalizationService, not the concrete class. The unique_ptr
// passes ownership on, so nothing here keeps a pointer to the service.
void AddServicesServiceFactories() {
    NorixServiceFactories::Add("NumbersService",
                               [](ProjectBehaviourBase& /*bootstrap*/, Service& container) {
                                   // The constructor loads the settings, but the suffix list stays
                                   // empty until Init has run. Until then 1500 would be written as
                                   // "1.50e3" and not "1.50K".
                                   container.RegisterSingle<INumbersService>(
                                       std::make_unique<NumbersService>(), ServiceType::Project);
                               });
    NorixServiceFactories::Add("VibrationService",
                               [](ProjectBehaviourBase& /*bootstrap*/, Service& container) {
                                   container.RegisterSingle<IVibrationService>(
                                       std::make_unique<VibrationService>(), ServiceType::Project);
                               });
    NorixServiceFactories::Add("DateTimeService",
                               [](ProjectBehaviourBase& /*bootstrap*/, Service& container) {
                                   container.RegisterSingle<IDateTimeService>(
                                       std::make_unique<DateTimeService>(), ServiceType::Project);
                               });
    NorixServiceFactories::Add(
        "LocalizationService", [](ProjectBehaviourBase& /*bootstrap*/, Service& container) {
            // LocalizedText and LocalizedTextLegacy look this service up in Awake and do not look
            // again in OnEnable, so it has to be registered before they wake.
            container.RegisterSingle<ILocalizationService>(std::make_unique<LocalizationService>(),
                                                           ServiceType::Project);
        });
    NorixServiceFactories::Add(
        "NotificationService", [](ProjectBehaviourBase& /*bootstrap*/, Service& container) {
            // The default constructor fills in the platform of this build, whose name then appears
            // in the log lines.
            container.RegisterSingle<INotificationService>(std::make_unique<NotificationService>(),
                                                           ServiceType::Project);
        });
    NorixServiceFactories::Add("RandomService",
                               [](ProjectBehaviourBase& /*bootstrap*/, Service& container) {
                                   // Constructing the service also picks its seed. In a repeatable
                                   // run that takes one NextSeedDraw from the engine, so the
                                   // moment this lambda runs relative to other takers of that draw
                                   // can matter.
                                   container.RegisterSingle<IRandomService>(
                                       std::make_unique<RandomService>(), ServiceType::Project);
                               });
    NorixServiceFactories::Add("SocialService",
                               [](ProjectBehaviourBase& /*bootstrap*/, Service& container) {
                                   container.RegisterSingle<ISocialService>(
                                       std::make_unique<SocialService>(), ServiceType::Project);
                               });
    NorixServiceFactories::Add("AudioService",
                               [](ProjectBehaviourBase& /*bootstrap*/, Service& container) {
                                   container.RegisterSingle<IAudioService>(
                                       std::make_unique<AudioService>(), ServiceType::Project);
                               });
}

}  // namespace norix
