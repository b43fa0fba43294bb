/*
 * Turns a number into short display text, using a suffix list that Init builds from the settings.
 * GetFormat picks its suffix by position in that list, so Init has to run before it.
 */
#include "framework/services/NumbersService.h"

#include <fmt/format.h>

#include <cmath>
#include <memory>

#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"
#include "framework/services/CompositeFormat.h"
#include "framework/services/NumbersExtensions.h"

namespace norix {

namespace {

const NumbersSettings& Defaults() {
    static const NumbersSettings defaults;
    return defaults;
}

constexpr double kThousand = 1000.0;

bool IsWhole(double value) {
    return std::trunc(value) == value;
}

}  // namespace

NumbersService::NumbersService()
    : _settings(ResourcesExtensions::LoadResources<NumbersSettings>(_sourceSettings)) {
    if (_settings == nullptr) {
        _settings = &Defaults();
    }
}

void NumbersService::SettingsError(std::string_view field) {
    Error(fmt::format("'{}' cannot be null or empty. Correct the settings file '{}'", field,
                      _sourceSettings));
}

// Only reports empty lists. GetFormat still works without them, because a power with no suffix
// falls back to the exponent form.
void NumbersService::CheckSettings() {
    if (_settings->Names.empty()) {
        SettingsError("Names");
    }
    if (_settings->Alphabet.empty()) {
        SettingsError("Alphabet");
    }
}

// The index in _names is the power of a thousand: with the default settings 0 is the empty suffix,
// 1 is K, 4 is T and 5 is aa, 681 entries in all.
void NumbersService::Init() {
    _names.clear();
    _names.reserve(_settings->Names.size() +
                   _settings->Alphabet.size() * _settings->Alphabet.size());
    _names.insert(_names.end(), _settings->Names.begin(), _settings->Names.end());
    for (const std::string& first : _settings->Alphabet) {
        for (const std::string& second : _settings->Alphabet) {
            _names.push_back(first + second);
        }
    }
    Debug(CompositeFormat::Format("Format nums list created, '{0}' chars", _names.size()),
          _settings->Debug);
}

std::string NumbersService::GetFormat(double value) {
    // Dividing an infinity (or NaN) by a thousand never brings it below a thousand.
    if (!std::isfinite(value)) {
        return CompositeFormat::Format("{0}", value);
    }
    // Negative numbers also take this branch whatever their size, with two decimals and no suffix.
    if (value < kThousand) {
        const int digits = value > 99 ? 0 : value > 9 ? 1 : 2;
        // Rounding comes before the choice of pattern, so trailing zeros disappear: 5.004 becomes
        // 5 and prints as "5", and 12.34 becomes 12.3 and prints as "12.3".
        const double rounded = NumbersExtensions::ToRound(value, digits);
        const char* pattern = IsWhole(rounded)          ? "{0:N0}"
                              : IsWhole(rounded * 10.0) ? "{0:N1}"
                                                        : "{0:N2}";
        return CompositeFormat::Format(pattern, rounded);
    }
    std::size_t power = 0;
    double quotient = value;
    // 1500000 is divided twice, leaving 1.5 and power 2, which gives "1.50M".
    while (quotient >= kThousand) {
        quotient /= kThousand;
        ++power;
    }
    if (power < _names.size()) {
        return CompositeFormat::Format("{0:N2}{1}", quotient, _names[power]);
    }
    // Reached when the list is too short for the power: with no suffixes 1500 gives "1.50e3".
    return CompositeFormat::Format("{0:N2}e{1}", quotient, 3 * power);
}

}  // namespace norix
