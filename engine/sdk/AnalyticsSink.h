#pragma once
// The analytics stand-in. After activation every event, ad revenue record, error report and
// session pause or resume is appended as one JSON object line to <data>/analytics/events.jsonl:
//   {"id":"…","time":"2024-05-01T12:00:00.125Z","localTime":"2024-05-01T15:00:00.125+03:00",
//    "install":"…","session":"…","version":"…","platform":"Linux","kind":"event","name":"…",
//    "payload":{…}}
// The id is random and unique per line: a receiver drops a line it already has by it.
// Kinds: "session" (start, pause, resume), "event", "adRevenue", "error". When the config
// switches upload on, an AnalyticsUploader sends the lines to its endpoint in the background.
// Main thread only. The application key is never written to the log or to the file.

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Task.h"
#include "engine/sdk/AnalyticsActivation.h"
#include "engine/sdk/AnalyticsAdRevenue.h"
#include "engine/sdk/AnalyticsConfig.h"

namespace engine::sdk {

class AnalyticsUploader;

class AnalyticsSink {
public:
    // `folder` receives events.jsonl and the upload position.
    AnalyticsSink(std::filesystem::path folder, AnalyticsConfig config);
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    // Once per run; starts a session and, when configured, the uploader. Reports made before
    // activation are dropped with a warning.
    void Activate(const AnalyticsActivation& activation);
    bool IsActivated() const { return _activated; }
    const AnalyticsActivation& Activation() const { return _activation; }

    // A payload that is not JSON is recorded as text.
    void ReportEvent(std::string_view name, std::string_view json);
    void ReportAdRevenue(const AnalyticsAdRevenue& revenue);
    void ReportError(std::string_view message, std::string_view stackTrace);
    void PauseSession();
    // After a pause longer than the session timeout a new session starts.
    void ResumeSession();
    bool IsSessionPaused() const { return _paused; }
    const std::string& SessionId() const { return _sessionId; }

    const std::filesystem::path& EventsFile() const { return _eventsFile; }
    bool IsUploading() const { return _uploader != nullptr; }
    // An upload attempt now; completes on the main thread with true when everything recorded
    // so far was sent, false at once when upload is off.
    Task<bool> UploadNow();

private:
    bool Ready(std::string_view what);
    void StartSession();
    void Append(std::string_view kind, std::string_view name, nlohmann::ordered_json payload);
    // With `payload` null, `printed` is the payload's text exactly as the document writer
    // prints it.
    void AppendLine(std::string_view kind, std::string_view name, nlohmann::ordered_json* payload,
                    std::string_view printed);

    const std::filesystem::path _folder;
    const std::filesystem::path _eventsFile;
    const AnalyticsConfig _config;
    AnalyticsActivation _activation;
    bool _activated = false;
    bool _paused = false;
    bool _writeFailed = false;
    std::chrono::steady_clock::time_point _pausedAt;
    std::string _sessionId;
    std::FILE* _file = nullptr;
    std::unique_ptr<AnalyticsUploader> _uploader;
    // The line being written, kept between lines; the payload writer prints into it. Defined
    // in the source, so that users of the sink do not compile the JSON library.
    struct PayloadWriter;
    std::string _line;
    std::unique_ptr<PayloadWriter> _payloadWriter;
};

}  // namespace engine::sdk
