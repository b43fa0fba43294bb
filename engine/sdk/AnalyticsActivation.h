#pragma once
// What the analytics sink is activated with, once per run, before anything is reported.

#include <string>

namespace engine::sdk {

struct AnalyticsActivation {
    std::string apiKey;  // identifies the application to the upload endpoint; never logged
    bool crashReporting = true;
    int sessionTimeoutSeconds = 10;  // a pause longer than this starts a new session on resume
    bool locationTracking = false;
    bool logs = false;  // the sink's own console lines
    bool firstActivationAsUpdate = false;
    bool dataSendingEnabled = true;  // off: lines are kept in the file but never uploaded
    // Written into every line, so rows from many players and builds can be told apart.
    std::string installId;  // made once per install and kept by the caller
    std::string appVersion;
    std::string platform;
};

}  // namespace engine::sdk
