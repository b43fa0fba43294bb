/*
 * Turns events, ad revenue, errors and session changes into JSON lines, appended to one file and
 * flushed one by one. Activation opens the file, starts a session and then may create the
 * uploader; a report made earlier stops at the Ready check. Reports meet in AppendLine, which adds
 * the clock texts, a new id and the activation's fields in one buffer shared with the payload
 * writer. Flat payloads already in the writer's own form are copied as text, others go through a
 * JSON document. A successful write nudges the uploader, if there is one.
 */
#include "engine/sdk/AnalyticsSink.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <system_error>

#include "engine/core/Console.h"
#include "engine/sdk/AnalyticsIds.h"
#include "engine/sdk/AnalyticsUploader.h"

namespace engine::sdk {

namespace {

using ClockText = std::array<char, 40>;

// Holds the characters that the views from Now point into, so it must outlive them.
struct ClockTexts {
    ClockText utc{};
    ClockText local{};
};

// The same instant as UTC ("…T12:00:00.125Z") and as the device's local time with its offset
// ("…T15:00:00.125+03:00").
void Now(ClockTexts& texts, std::string_view& utcText, std::string_view& localText) {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The part within the second: 1714564800125 % 1000 is 125, printed as .125.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    const auto utcWritten =
        fmt::format_to_n(texts.utc.data(), texts.utc.size(),
                         "{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", utc.tm_year + 1900,
                         utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
    // format_to_n returns the length the whole text needs, even when it was cut, so the view is
    // capped at the buffer.
    utcText = {texts.utc.data(), std::min(utcWritten.size, texts.utc.size())};
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff is in seconds east of UTC. The sign is printed apart from the digits: -12600 gives
    // -210 minutes, then 210 / 60 and 210 % 60, so -03:30.
    const long offsetMinutes = local.tm_gmtoff / 60;
    const long absMinutes = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    const auto localWritten = fmt::format_to_n(
        texts.local.data(), texts.local.size(),
        "{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}{}{:02}:{:02}", local.tm_year + 1900,
        local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, millis,
        offsetMinutes < 0 ? '-' : '+', absMinutes / 60, absMinutes % 60);
    localText = {texts.local.data(), std::min(localWritten.size, texts.local.size())};
}

// Printable ASCII with nothing to escape: the document writer prints it as it is.
bool Plain(std::string_view text) {
    // An empty text passes. Bytes above 0x7e fail whether char is signed or not, since as signed
    // values they are negative.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c >= 0x20 && c <= 0x7e && c != '"' && c != '\\'; });
}

// A number token exactly as the document writer prints the number it reads as.
bool PrintedNumber(std::string_view token) {
    // Reads the token, prints the value again and compares: 1.5 passes, while 1.50 and 007 come
    // back shorter and fail.
    const char* first = token.data();
    const char* last = first + token.size();
    std::array<char, 64> printed{};
    const char* end = nullptr;
    if (token.find_first_of(".eE") == std::string_view::npos) {
        // Whole numbers: negative ones are read as signed, the others as unsigned.
        if (!token.empty() && token.front() == '-') {
            std::int64_t value = 0;
            if (std::from_chars(first, last, value).ptr != last) {
                return false;
            }
            end = std::to_chars(printed.data(), printed.data() + printed.size(), value).ptr;
        } else {
            // An empty or too large token gets past the end check below, but leaves the value at
            // 0, and the printed 0 then differs from the token.
            std::uint64_t value = 0;
            if (std::from_chars(first, last, value).ptr != last) {
                return false;
            }
            end = std::to_chars(printed.data(), printed.data() + printed.size(), value).ptr;
        }
    } else {
        double value = 0.0;
        const auto read = std::from_chars(first, last, value);
        if (read.ec != std::errc() || read.ptr != last || !std::isfinite(value)) {
            return false;
        }
        // The JSON library's own routine, because the comparison needs the digits and the trailing
        // .0 that its writer would produce.
        end = nlohmann::detail::to_chars(printed.data(), printed.data() + printed.size(), value);
    }
    return std::string_view(printed.data(), static_cast<std::size_t>(end - printed.data())) ==
           token;
}

// True when `json` is an object of numbers, booleans and nulls under distinct plain names,
// exactly as the document writer would print it after reading it: the events of play are such
// records, and they go into the line as they are.
bool PrintedFlatObject(std::string_view json) {
    if (json.size() < 2 || json.front() != '{' || json.back() != '}') {
        return false;
    }
    // Views into `json`, so nothing is allocated. A 33rd name makes the check fail, and the
    // payload then takes the document path.
    std::array<std::string_view, 32> names{};
    std::size_t count = 0;
    std::size_t at = 1;
    // For {"a":1,"b":true} the first round reads a and the value from 5 to the comma at 6; the
    // second skips that comma, reads b and stops at the closing brace at 15.
    while (at < json.size() - 1) {
        if (count > 0) {
            if (json[at] != ',') {
                return false;
            }
            ++at;
        }
        // Also refuses a trailing comma, after which `at` stands on the closing brace.
        if (at >= json.size() || json[at] != '"') {
            return false;
        }
        const std::size_t close = json.find('"', at + 1);
        if (close == std::string_view::npos || close + 1 >= json.size() || json[close + 1] != ':' ||
            count == names.size()) {
            return false;
        }
        const std::string_view name = json.substr(at + 1, close - at - 1);
        // A repeated name is refused because a parsed document keeps one entry per name, so the
        // copied text would differ from it.
        if (!Plain(name) ||
            std::find(names.begin(), names.begin() + count, name) != names.begin() + count) {
            return false;
        }
        names[count++] = name;
        at = close + 2;
        // The last value has no comma after it; find then gives npos and the closing brace ends
        // the value. Strings, nested values and spaces fail the test below.
        const std::size_t stop = std::min(json.find(',', at), json.size() - 1);
        const std::string_view value = json.substr(at, stop - at);
        if (value != "true" && value != "false" && value != "null" && !PrintedNumber(value)) {
            return false;
        }
        at = stop;
    }
    return true;
}

// Escapes nothing, so key and text must be Plain. It ends with a comma, so something must follow
// the last field.
void AppendField(std::string& line, std::string_view key, std::string_view text) {
    line += '"';
    line += key;
    line += "\":\"";
    line += text;
    line += "\",";
}

// A missing text is written as null, so the key stays in the record.
nlohmann::ordered_json OptionalText(const std::optional<std::string>& text) {
    return text ? nlohmann::ordered_json(*text) : nlohmann::ordered_json(nullptr);
}

}  // namespace

// Calling dump on a document returns a new string each time; this serializer prints into an
// existing one.
struct AnalyticsSink::PayloadWriter : nlohmann::detail::serializer<nlohmann::ordered_json> {
    using serializer::serializer;
};

// The writer's adapter refers to _line, which therefore has to be declared before _payloadWriter.
// No file is opened until Activate.
AnalyticsSink::AnalyticsSink(std::filesystem::path folder, AnalyticsConfig config)
    : _folder(std::move(folder)),
      _eventsFile(_folder / "events.jsonl"),
      _config(std::move(config)),
      _payloadWriter(std::make_unique<PayloadWriter>(
          std::make_shared<nlohmann::detail::output_string_adapter<char>>(_line), ' ',
          nlohmann::ordered_json::error_handler_t::replace)) {}

AnalyticsSink::~AnalyticsSink() {
    // Unless uploads are failing, this waits up to two seconds for the last lines to go out, then
    // stops and joins the worker thread.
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
    // The error code is not examined: if the folder is missing, fopen below fails and reports it.
    std::filesystem::create_directories(_folder, ec);
    // Append mode keeps the lines of earlier runs, and with them the byte offset the uploader has
    // stored for this file.
    _file = std::fopen(_eventsFile.c_str(), "ab");
    if (_file == nullptr) {
        _writeFailed = true;
        Console::Error(fmt::format("Analytics cannot write '{}': {}", _eventsFile.string(),
                                   std::strerror(errno)));
    }
    // Before the uploader is created, so its first pass already finds the start line in the file.
    StartSession();
    if (_config.upload && _activation.dataSendingEnabled) {
        // A faulty upload setting costs only the upload; lines are still recorded.
        const std::string problem = AnalyticsUploader::ConfigProblem(_config);
        if (!problem.empty()) {
            Console::Warning(
                fmt::format("Analytics upload is switched on but {}; not uploading", problem));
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
    // The new id has to be set before Append, which writes it into the start line. A session
    // replaced after a long pause gets no closing line.
    _sessionId = NewAnalyticsId();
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
    // Three outcomes: flat text in printed form is copied, other valid JSON is parsed and printed
    // anew, and the rest is stored as a JSON string.
    if (PrintedFlatObject(json)) {
        AppendLine("event", name, nullptr, json);  // no document to build: it reads the same
    } else {
        nlohmann::ordered_json payload =
            nlohmann::ordered_json::parse(json, nullptr, /*allow_exceptions=*/false);
        // With exceptions off, a failed parse yields a discarded value; the input oops is then
        // recorded as "payload":"oops".
        if (payload.is_discarded()) {
            payload = std::string(json);
        }
        Append("event", name, std::move(payload));
    }
    if (_activation.logs) {
        Console::Info(fmt::format("Analytics event '{}' {}", name, json));
    }
}

void AnalyticsSink::ReportAdRevenue(const AnalyticsAdRevenue& revenue) {
    if (!Ready("an ad revenue record")) {
        return;
    }
    // Starts as an object, so a record without extras shows {} and not null.
    nlohmann::ordered_json extra = nlohmann::ordered_json::object();
    for (const auto& [key, value] : revenue.payload) {
        // When a key occurs twice, the later value wins and stays in the first one's place.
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
    // The message becomes the line's name. One with quotes or line breaks is not Plain, so
    // AppendLine escapes it through a document.
    Append("error", message, {{"stackTrace", std::string(stackTrace)}});
    if (_activation.logs) {
        Console::Info(fmt::format("Analytics error report '{}'", message));
    }
}

void AnalyticsSink::PauseSession() {
    // A second pause leaves _pausedAt alone, so the time away counts from the first.
    if (!Ready("a session pause") || _paused) {
        return;
    }
    _paused = true;
    // A steady clock, so setting the device's time does not affect the timeout.
    _pausedAt = std::chrono::steady_clock::now();
    Append("session", "pause", nlohmann::ordered_json::object());
}

void AnalyticsSink::ResumeSession() {
    if (!Ready("a session resume") || !_paused) {
        return;
    }
    _paused = false;
    const auto away = std::chrono::steady_clock::now() - _pausedAt;
    // Strictly longer: with a timeout of 10, exactly 10 seconds away still resumes the old
    // session.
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
    AppendLine(kind, name, &payload, {});
}

void AnalyticsSink::AppendLine(std::string_view kind, std::string_view name,
                               nlohmann::ordered_json* payload, std::string_view printed) {
    // Callers have passed Ready, so a null file means that opening it failed, which Activate has
    // already reported.
    if (_file == nullptr) {
        return;
    }
    ClockTexts clock;
    std::string_view time;
    std::string_view localTime;
    Now(clock, time, localTime);
    IdText idText{};
    const std::string_view id = NewAnalyticsId(idText);
    const AnalyticsActivation& who = _activation;
    _line.clear();
    // AppendField cannot escape, so one text that is not Plain sends the whole line to the
    // document branch. The id needs no check, being hex digits.
    if (Plain(time) && Plain(localTime) && Plain(who.installId) && Plain(_sessionId) &&
        Plain(who.appVersion) && Plain(who.platform) && Plain(kind) && Plain(name)) {
        // Field by field into the kept buffer, as the document below prints: a line a minute
        // during play must not allocate.
        _line += '{';
        AppendField(_line, "id", id);
        AppendField(_line, "time", time);
        AppendField(_line, "localTime", localTime);
        AppendField(_line, "install", who.installId);
        AppendField(_line, "session", _sessionId);
        AppendField(_line, "version", who.appVersion);
        AppendField(_line, "platform", who.platform);
        AppendField(_line, "kind", kind);
        AppendField(_line, "name", name);
        _line += "\"payload\":";
        if (payload != nullptr) {
            // Prints at the end of _line, right after the payload key, so everything before it
            // must already be in the buffer.
            _payloadWriter->dump(*payload, false, false, 0);
        } else {
            _line += printed;
        }
        _line += '}';
    } else {
        // Keeps the same fields in the same order as the branch above; a field added to one
        // belongs in the other. Parsing `printed` throws on bad JSON, so a caller must pass only
        // text that PrintedFlatObject accepted.
        nlohmann::ordered_json line = {
            {"id", id},
            {"time", time},
            {"localTime", localTime},
            {"install", who.installId},
            {"session", _sessionId},
            {"version", who.appVersion},
            {"platform", who.platform},
            {"kind", kind},
            {"name", name},
            {"payload",
             payload != nullptr ? std::move(*payload) : nlohmann::ordered_json::parse(printed)},
        };
        // Text that is not UTF-8 must not cost the line: bad bytes become replacement characters.
        _line = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
    // The newline marks the line as complete; the uploader stops reading at a line without one.
    _line += '\n';
    const std::string& text = _line;
    // Flushed at once because the uploader reads the file through its own stream and would not see
    // buffered bytes.
    if (std::fwrite(text.data(), 1, text.size(), _file) != text.size() || std::fflush(_file) != 0) {
        // Reports only the first of several failures in a row; a successful write clears the flag,
        // so a later failure is reported again.
        if (!_writeFailed) {
            Console::Error(fmt::format("Analytics cannot write '{}': {}", _eventsFile.string(),
                                       std::strerror(errno)));
        }
        _writeFailed = true;
        return;
    }
    _writeFailed = false;
    if (_uploader) {
        // Only after the flush, so the line counted towards a full batch can already be read by
        // the worker.
        _uploader->Nudge();
    }
}

}  // namespace engine::sdk
