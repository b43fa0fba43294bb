#pragma once
// The numbers service: below a thousand at most two decimals (fewer as the number grows),
// above it divided by powers of a thousand with the suffix of that power (K, M, B, T, then aa,
// ab, ... zz, then "e" and the power of ten). Separators are invariant.

#include <string>
#include <vector>

#include "framework/core/ServiceBase.h"
#include "framework/services/INumbersService.h"
#include "framework/services/NumbersSettings.h"

namespace norix {

class NumbersService final : public ServiceBase, public INumbersService {
public:
    // Loads "Norix/NumbersSettings".
    NumbersService();

    void CheckSettings() override;
    std::string GetFormat(double value) override;

protected:
    void Init() override;

private:
    void SettingsError(std::string_view field);

    const std::string _sourceSettings = "Norix/NumbersSettings";
    const NumbersSettings* _settings;
    std::vector<std::string> _names;
};

}  // namespace norix
