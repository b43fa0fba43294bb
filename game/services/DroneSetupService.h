#pragma once
// Owns the player's drone set-up: restores it from the saved progress (a value never chosen
// takes the settings default), hands it to whoever reads it, takes the changes of the set-up
// window and the menu's settings area, and writes it back into the progress at every save.
// Also owns the drone, warhead and flight-mode catalogues.

#include <map>
#include <memory>
#include <string>

#include "framework/core/ServiceBase.h"
#include "framework/persistence/ISaveLoadService.h"
#include "framework/persistence/ISavedProgress.h"
#include "game/core/IDroneSetupService.h"
#include "game/core/ProgressData.h"
#include "game/services/AmmunitionStaticData.h"
#include "game/services/DroneSetupSettings.h"
#include "game/services/DroneStaticData.h"
#include "game/services/MovementStaticData.h"

namespace game {

class DroneSetupService final : public norix::ServiceBase,
                                public IDroneSetupService,
                                public norix::ISavedProgress<ProgressData> {
public:
    // Loads the settings and the three catalogues; a repeated identifier in a catalogue throws.
    DroneSetupService();

    void Inject() override;

    const DroneSetupSettings& GetDroneSetupSettings() const override { return *_settings; }

    const DroneSetup& GetSetup() const override { return _setup; }
    void SetSetup(SetupGroup group, const DroneSetup& values) override;

    const DroneStaticData* GetStaticData(game::DroneId id) override;
    const AmmunitionStaticData* GetStaticData(game::AmmunitionId id) override;
    const MovementStaticData* GetStaticData(game::MovementId id) override;

    void UpdateProgress(ProgressData& data) override;

protected:
    void Init() override;

private:
    template <class TId, class TData>
    const TData* Find(const std::map<TId, const TData*>& catalogue, TId id);

    const std::string _sourceSettings = "Services/DroneSetupSettings";
    const std::string _sourceDrones = "Services/DroneStaticData";
    const std::string _sourceAmmunition = "Services/AmmunitionStaticData";
    const std::string _sourceMovement = "Services/MovementStaticData";

    // Without the asset its constructor defaults apply, so readers always have settings.
    std::unique_ptr<DroneSetupSettings> _defaultSettings;
    const DroneSetupSettings* _settings;
    const std::map<game::DroneId, const DroneStaticData*> _drones;
    const std::map<game::AmmunitionId, const AmmunitionStaticData*> _ammunition;
    const std::map<game::MovementId, const MovementStaticData*> _movement;
    norix::ISaveLoadService<ProgressData>* _saveLoad = nullptr;

    DroneSetup _setup;
};

}  // namespace game
