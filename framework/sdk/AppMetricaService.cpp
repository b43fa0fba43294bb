/*
 * Passes calls from other code and exceptions from the console on to the analytics sink that Init
 * looks up and activates. Init relies on the preferences pointer set by Inject, because the
 * install id is read through it before activation. Events go through one check, ReportEvent, whose
 * result decides whether a first event gets its mark; ad revenue and exceptions skip that check.
 * With no running SDK the sink pointer stays null, and each use of it is guarded by a null test.
 */
#include "framework/sdk/AppMetricaService.h"

#include <fmt/format.h>

#include <memory>
#include <string>

#include "engine/core/Console.h"
#include "engine/core/EnumNames.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/platform/AppInfo.h"
#include "engine/sdk/AnalyticsIds.h"
#include "engine/sdk/AnalyticsSink.h"
#include "engine/sdk/SdkModule.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"
#include "framework/services/FormatArg.h"
#include "framework/services/NumberFormatter.h"
#include "framework/services/PlatformInfo.h"

namespace norix {

namespace {

// Stands in when the settings asset cannot be loaded. Being static, the object lasts until the
// program ends, so the service can hold a plain pointer to it.
const AppMetricaSettings& Defaults() {
    static const AppMetricaSettings defaults;
    return defaults;
}

// The number's general text form, the same on every device.
std::string InvariantText(double value) {
    std::string text;
    NumberFormatter::AppendDefault(text, FormatArg(value));
    return text;
}

}  // namespace

// _sourceSettings is declared before _settings in the class, so it is already built when the
// loader reads it here; swapping the two members would pass an unconstructed string.
AppMetricaService::AppMetricaService()
    : _settings(ResourcesExtensions::LoadResources<AppMetricaSettings>(_sourceSettings)) {
    // From here on _settings is never null, which is why IsDebug and the other methods use it
    // without a test.
    if (_settings == nullptr) {
        _settings = &Defaults();
    }
}

AppMetricaService::~AppMetricaService() = default;

void AppMetricaService::Inject() {
    _preferences = GetService<IPreferencesService>();
}

void AppMetricaService::NotEmpty(std::string_view field, std::string_view value) {
    if (value.empty()) {
        Error(fmt::format("'{}' cannot be null or empty. Correct the settings file '{}'", field,
                          _sourceSettings));
    }
}

void AppMetricaService::CheckSettings() {
    NotEmpty("PrefsKey", _settings->PrefsKey);
    NotEmpty("ApiKey", _settings->ApiKey);
}

// Activation comes before Subscribe, so an exception forwarded from the console finds a sink that
// already has its configuration.
void AppMetricaService::Init() {
    engine::sdk::AnalyticsActivation config;
    config.apiKey = _settings->ApiKey;
    config.crashReporting = _settings->CrashReporting;
    config.sessionTimeoutSeconds = _settings->SessionTimeout;
    config.locationTracking = _settings->LocationTracking;
    config.logs = _settings->Logs;
    config.firstActivationAsUpdate = false;
    config.dataSendingEnabled = _settings->DataSendingEnabled;
    config.installId = InstallId();
    config.appVersion = std::string(engine::ApplicationVersion());
    config.platform = std::string(PlatformInfo::Current().Name);

    engine::sdk::SdkModule* sdk = engine::sdk::SdkModule::Current();
    if (sdk == nullptr) {
        Error("The analytics SDK is not running: 'AppMetricaService' reports nothing");
    } else {
        _sink = &sdk->Analytics();
        _sink->Activate(config);
    }
    Debug("Register AppMetrica", IsDebug());
    Subscribe();
}

std::string AppMetricaService::InstallId() {
    if (_preferences == nullptr) {
        return engine::sdk::NewAnalyticsId();  // nothing keeps it: this run's own
    }
    // With the default prefix the key is "AppMetrica_InstallId". Changing PrefsKey in the settings
    // makes an existing install look for another key and so get a new id.
    const std::string key = _settings->PrefsKey + "_InstallId";
    std::string id = _preferences->HasKey(key) ? _preferences->LoadString(key, "") : "";
    // A stored text that fails the id check is replaced as well as a missing one, and the new id
    // is saved at once so that the next run finds it.
    if (!engine::sdk::IsAnalyticsId(id)) {
        id = engine::sdk::NewAnalyticsId();
        _preferences->SaveString(key, id);
    }
    return id;
}

void AppMetricaService::Subscribe() {
    if (!_settings->CrashReporting) {
        return;
    }
    // The lambda captures a weak pointer on purpose: a shared one would keep the flag alive by
    // itself, and the later test for a living service would always succeed.
    _logSubscription = engine::Console::OnMessage().Subscribe(
        [this, alive = std::weak_ptr<bool>(_alive)](const engine::LogMessage& message) {
            if (message.kind != engine::LogKind::Exception) {
                return;
            }
            // On the main thread the report is made at once. Otherwise both texts are copied into
            // strings owned by the queued task, which runs after this message has gone.
            if (engine::MainThread::IsMainThread()) {
                ReportException(message.text, message.stackTrace);
                return;
            }
            // The SDK is main-thread only; a worker's line waits for the next frame.
            engine::MainThread::Post([this, alive, text = std::string(message.text),
                                      stackTrace = std::string(message.stackTrace)] {
                // Fails once the service has been destroyed and its _alive released; calling
                // through the captured this would then touch freed memory.
                if (alive.lock()) {
                    ReportException(text, stackTrace);
                }
            });
        });
}

void AppMetricaService::Unsubscribe() {
    // The same flag that Subscribe tests, so the handle is reset only where one was taken.
    if (_settings->CrashReporting) {
        _logSubscription.Reset();
    }
}

void AppMetricaService::ReportException(std::string_view message, std::string_view stackTrace) {
    if (_sink != nullptr) {
        _sink->ReportError(message, stackTrace);
    }
}

void AppMetricaService::Pause(bool isPause) {
    if (_sink == nullptr) {
        return;
    }
    if (isPause) {
        _sink->PauseSession();
    } else {
        _sink->ResumeSession();
    }
}

void AppMetricaService::Destroy() {
    Unsubscribe();
}

// The first failed check logs its own message and ends the call with nothing sent. True means that
// name and payload were accepted, and SendFirstEvent relies on that.
bool AppMetricaService::ReportEvent(std::string_view name, std::string_view json) {
    if (name.empty()) {
        Error("Canceling sending an event. Name '" + std::string(name) + "' is null");
        return false;
    }
    if (json.empty()) {
        Error("Canceling sending an event. Json '" + std::string(json) + "' is null");
        return false;
    }
    if (!JsonExtensions::IsValidJson(json)) {
        Error("Canceling sending an event. Json '" + std::string(json) + "' is not valid");
        return false;
    }
    if (_sink != nullptr) {
        _sink->ReportEvent(name, json);
    }
    // Tested before the strings are joined, so a run without debug output does not pay for
    // building the line.
    if (IsDebug()) {
        Debug("Send event '" + std::string(name) + "', json '" + std::string(json) + "'");
    }
    return true;
}

void AppMetricaService::SendEvent(std::string_view name, std::string_view json) {
    ReportEvent(name, json);
}

void AppMetricaService::SendFirstEvent(std::string_view name, std::string_view json,
                                       std::string_view prefsKey) {
    // With the default prefix, the name "LevelUp" and the prefsKey "3", the key is
    // "AppMetrica_LevelUp_3", so one event name can have several separate first times. Only the
    // key's presence counts; the stored value is not read.
    const std::string key =
        _settings->PrefsKey + "_" + std::string(name) + "_" + std::string(prefsKey);
    if (_preferences != nullptr && _preferences->HasKey(key)) {
        if (IsDebug()) {
            Debug(
                "Canceling sending an first event. Event has already been sent previously. "
                "Prefs key '" +
                key + "'");
        }
        return;
    }
    // The mark is written after the event is accepted, so one refused for a bad payload can still
    // be sent by a later call.
    if (ReportEvent(name, json) && _preferences != nullptr) {
        _preferences->SaveBool(key, true);
    }
}

void AppMetricaService::SendAdRevenue(const CasAdRevenueData& data) {
    engine::sdk::AnalyticsAdRevenue revenue;
    revenue.payload = {
        {"Cpm", InvariantText(data.Cpm)},
        {"CreativeIdentifier", data.CreativeIdentifier},
        {"ImpressionDepth", std::to_string(data.ImpressionDepth)},
        {"LifetimeRevenue", InvariantText(data.LifetimeRevenue)},
    };
    revenue.revenue = data.Revenue;
    revenue.currency = data.Currency;
    // The type arrives as an enum name, such as "Banner", and is matched by that name. One without
    // a counterpart is reported as Other, so its revenue still counts.
    revenue.adType = engine::EnumFromString<engine::sdk::AnalyticsAdType>(data.AdType)
                         .value_or(engine::sdk::AnalyticsAdType::Other);
    revenue.adNetwork = data.AdNetwork;
    revenue.adUnitId = data.Identifier;
    revenue.adUnitName = std::nullopt;
    revenue.placementId = std::nullopt;
    revenue.placementName = data.SourceAd;
    revenue.precision = data.PriceAccuracy;
    if (_sink != nullptr) {
        _sink->ReportAdRevenue(revenue);
    }
    Debug("Send Ad Revenue from CAS", IsDebug());
}

}  // namespace norix
