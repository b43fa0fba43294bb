/*
 * Holds the label keys and the logging switch that the date-time service reads, with defaults for
 * all four units.
 */
#pragma once
// Settings of the date-time service ("Norix/DateTimeSettings"): the translation keys of the
// short and the longer unit labels.

#include <vector>

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"
#include "framework/services/FormatLocalizationData.h"

namespace norix {

// A default-built object is usable as it is, and the service falls back to one when the asset does
// not load.
class DateTimeSettings final : public engine::Asset, public INorixSettings {
public:
    // When set, the service writes a debug line for each reading of the current time.
    bool Debug = false;
    std::vector<FormatLocalizationData> Short{{FormatTime::Days, "Dd"},
                                              {FormatTime::Hours, "Hh"},
                                              {FormatTime::Minutes, "Mm"},
                                              {FormatTime::Seconds, "Ss"}};
    std::vector<FormatLocalizationData> Average{{FormatTime::Days, "Ddd"},
                                                {FormatTime::Hours, "Hhh"},
                                                {FormatTime::Minutes, "Mmm"},
                                                {FormatTime::Seconds, "Sss"}};

    // Hands each field to the visitor by name; a new setting must be added here for the visitor to
    // see it.
    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("Short", Short);
        v("Average", Average);
    }
};

}  // namespace norix
