#include "engine/sdk/AnalyticsSink.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>
#include <system_error>

#include "engine/core/Console.h"
#include "engine/sdk/AnalyticsUploader.h"

namespace engine::sdk {

namespace {

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                       utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
}

std::string NewSessionId() {
    static std::mt19937_64 generator{std::random_device{}()};
    return fmt::format("{:016x}{:016x}", generator(), generator());
}

nlohmann::ordered_json OptionalText(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace

AnalyticsSink::AnalyticsSink(std::filesystem::path folder, AnalyticsConfig config)
    : _folder(std::move(folder)),
      _eventsFile(_folder / "events.jsonl"),
      _config(std::move(config)) {}

AnalyticsSink::~AnalyticsSink() {
    _uploader.reset();
    if (_file != nullptr) {
        std::fclose(_file);
    }
}

void AnalyticsSink::Activate(const AnalyticsActivation& activation) {
    if (_activated) {
        Console::Warning("Analytics is already activated; the second activation is ignored");
        return;
    }
    _activation = activation;
    _activated = true;
    std::error_code ec;
    std::filesystem::create_directories(_folder, ec);
    _file = std::fopen(_eventsFile.c_str(), "ab");
    if (_file == nullptr) {
        _writeFailed = true;
        Console::Error(fmt::format("Analytics cannot write '{}': {}", _eventsFile.string(),
                                   std::strerror(errno)));
    }
    StartSession();
    if (_config.upload && _activation.dataSendingEnabled) {
        if (_config.endpoint.empty()) {
            Console::Warning(
                "Analytics upload is switched on but names no endpoint; not uploading");
        } else {
            _uploader = std::make_unique<AnalyticsUploader>(_eventsFile, _folder / "upload.offset",
                                                            _config, _activation.apiKey);
        }
    }
    if (_activation.logs) {
        Console::Info(fmt::format("Analytics activated, session {}, {}", _sessionId,
                                  _uploader ? "uploading" : "recording only"));
    }
}

bool AnalyticsSink::Ready(std::string_view what) {
    if (_activated) {
        return true;
    }
    Console::Warning(fmt::format("Analytics is not activated; {} dropped", what));
    return false;
}

void AnalyticsSink::StartSession() {
    _sessionId = NewSessionId();
    _paused = false;
    nlohmann::ordered_json payload = {
        {"crashReporting", _activation.crashReporting},
        {"sessionTimeout", _activation.sessionTimeoutSeconds},
        {"locationTracking", _activation.locationTracking},
        {"firstActivationAsUpdate", _activation.firstActivationAsUpdate},
        {"dataSendingEnabled", _activation.dataSendingEnabled},
    };
    Append("session", "start", std::move(payload));
}

void AnalyticsSink::ReportEvent(std::string_view name, std::string_view json) {
    if (!Ready("an event")) {
        return;
    }
    nlohmann::ordered_json payload =
        nlohmann::ordered_json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (payload.is_discarded()) {
        payload = std::string(json);
    }
    Append("event", name, std::move(payload));
    if (_activation.logs) {
        Console::Info(fmt::format("Analytics event '{}' {}", name, json));
    }
}

void AnalyticsSink::ReportAdRevenue(const AnalyticsAdRevenue& revenue) {
    if (!Ready("an ad revenue record")) {
        return;
    }
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    for (const auto& [key, value] : revenue.payload) {
        extra[key] = value;
    }
    nlohmann::ordered_json payload = {
        {"revenue", revenue.revenue},
        {"currency", revenue.currency},
        {"adType", EnumToString(revenue.adType)},
        {"adNetwork", revenue.adNetwork},
        {"adUnitId", revenue.adUnitId},
        {"adUnitName", OptionalText(revenue.adUnitName)},
        {"placementId", OptionalText(revenue.placementId)},
        {"placementName", OptionalText(revenue.placementName)},
        {"precision", revenue.precision},
        {"payload", std::move(extra)},
    };
    const std::string_view type = EnumToString(revenue.adType);
    Append("adRevenue", type, std::move(payload));
    if (_activation.logs) {
        Console::Info(fmt::format("Analytics ad revenue {} {} ({})", revenue.revenue,
                                  revenue.currency, type));
    }
}

void AnalyticsSink::ReportError(std::string_view message, std::string_view stackTrace) {
    if (!Ready("an error report")) {
        return;
    }
    Append("error", message, {{"stackTrace", std::string(stackTrace)}});
    if (_activation.logs) {
        Console::Info(fmt::format("Analytics error report '{}'", message));
    }
}

void AnalyticsSink::PauseSession() {
    if (!Ready("a session pause") || _paused) {
        return;
    }
    _paused = true;
    _pausedAt = std::chrono::steady_clock::now();
    Append("session", "pause", nlohmann::ordered_json::object());
}

void AnalyticsSink::ResumeSession() {
    if (!Ready("a session resume") || !_paused) {
        return;
    }
    _paused = false;
    const auto away = std::chrono::steady_clock::now() - _pausedAt;
    if (away > std::chrono::seconds(_activation.sessionTimeoutSeconds)) {
        StartSession();
        return;
    }
    Append("session", "resume", nlohmann::ordered_json::object());
}

Task<bool> AnalyticsSink::UploadNow() {
    if (!_uploader) {
        return FromResult(false);
    }
    return _uploader->UploadNow();
}

void AnalyticsSink::Append(std::string_view kind, std::string_view name,
                           nlohmann::ordered_json payload) {
    if (_file == nullptr) {
        return;
    }
    nlohmann::ordered_json line = {
        {"time", UtcNow()}, {"session", _sessionId},         {"kind", kind},
        {"name", name},     {"payload", std::move(payload)},
    };
    // Text that is not UTF-8 must not cost the line: bad bytes become replacement characters.
    std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    text += '\n';
    if (std::fwrite(text.data(), 1, text.size(), _file) != text.size() || std::fflush(_file) != 0) {
        if (!_writeFailed) {
            Console::Error(fmt::format("Analytics cannot write '{}': {}", _eventsFile.string(),
                                       std::strerror(errno)));
        }
        _writeFailed = true;
        return;
    }
    _writeFailed = false;
    if (_uploader) {
        _uploader->Nudge();
    }
}

}  // namespace engine::sdk
