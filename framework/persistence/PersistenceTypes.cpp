/*
 * Ties names in text to persistence code: two settings classes go into the type registry, and a
 * factory for the preferences service is filed under its name for later use.
 */
#include "framework/persistence/PersistenceTypes.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "framework/core/NorixServiceFactories.h"
#include "framework/core/ProjectBehaviourBase.h"
#include "framework/core/Service.h"
#include "framework/persistence/PreferencesService.h"
#include "framework/persistence/PreferencesSettings.h"
#include "framework/persistence/SaveLoadSettings.h"

namespace norix {

void RegisterPersistenceTypes() {
    engine::TypeRegistry::Register<PreferencesSettings>("PreferencesSettings");
    engine::TypeRegistry::Register<SaveLoadSettings>("SaveLoadSettings");
}

void AddPersistenceServiceFactories() {
    NorixServiceFactories::Add(
        "PreferencesService", [](ProjectBehaviourBase& /*bootstrap*/, Service& container) {
            // The lambda hands over ownership and registers under the interface, so lookups ask
            // for IPreferencesService, not the concrete class.
            container.RegisterSingle<IPreferencesService>(std::make_unique<PreferencesService>(),
                                                          ServiceType::Project);
        });
}

}  // namespace norix
