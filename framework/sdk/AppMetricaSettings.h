#pragma once
// Settings of the metrics service ("Norix/AppMetricaSettings"): the analytics application key,
// how the analytics SDK is activated, and the prefix of the first-event marks.

#include <cstdint>
#include <string>

#include "engine/scene/Asset.h"
#include "framework/core/INorixSettings.h"

namespace norix {

class AppMetricaSettings final : public engine::Asset, public INorixSettings {
public:
    bool Debug = false;
    std::string PrefsKey = "AppMetrica";
    std::string ApiKey;          // never written to a log line
    bool CrashReporting = true;  // also forwards exceptions from the log
    std::int32_t SessionTimeout = 10;
    bool LocationTracking = false;
    bool Logs = false;
    bool DataSendingEnabled = true;

    template <class V>
    void Reflect(V& v) {
        v("Debug", Debug);
        v("PrefsKey", PrefsKey);
        v("ApiKey", ApiKey);
        v("CrashReporting", CrashReporting);
        v("SessionTimeout", SessionTimeout);
        v("LocationTracking", LocationTracking);
        v("Logs", Logs);
        v("DataSendingEnabled", DataSendingEnabled);
    }
};

}  // namespace norix
