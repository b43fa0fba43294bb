#pragma once
// The house ads' words from the game's translations: each look-up goes through the
// localization service of the running container, so the ads speak the language chosen last.

#include "engine/sdk/IHouseAdTexts.h"

namespace norix {

class LocalizedHouseAdTexts final : public engine::sdk::IHouseAdTexts {
public:
    std::string Text(std::string_view key, std::string_view fallback) const override;
};

}  // namespace norix
