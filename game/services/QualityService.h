#pragma once
// Reads the stored quality preset at start and puts it in force; stores and applies the
// player's choice. Without a preferences service the preset is Medium and not stored.

#include <string_view>

#include "framework/core/ServiceBase.h"
#include "framework/persistence/IPreferencesService.h"
#include "game/core/IQualityService.h"

namespace game {

class QualityService final : public norix::ServiceBase, public IQualityService {
public:
    static constexpr std::string_view kPrefsKey = "GraphicsQuality";

    void Inject() override;
    engine::QualityLevel GetQuality() const override { return _level; }
    void SetQuality(engine::QualityLevel level) override;

protected:
    void Init() override;

private:
    norix::IPreferencesService* _preferences = nullptr;
    engine::QualityLevel _level = engine::QualityLevel::Medium;
};

}  // namespace game
