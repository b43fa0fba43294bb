#pragma once
// The metrics service over the analytics SDK: activates it from its settings, refuses events
// whose name or payload is empty or no JSON object, marks first events in the preferences,
// reports ad revenue, forwards exceptions from the console log as error reports, and pauses
// and resumes the SDK's session with the application.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "framework/core/ServiceBase.h"
#include "framework/persistence/IPreferencesService.h"
#include "framework/sdk/AppMetricaSettings.h"
#include "framework/sdk/IAppMetricaService.h"

namespace engine::sdk {
class AnalyticsSink;
}

namespace norix {

class AppMetricaService final : public ServiceBase, public IAppMetricaService {
public:
    // Loads "Norix/AppMetricaSettings"; reports to the running engine's analytics sink.
    AppMetricaService();
    ~AppMetricaService() override;

    void Inject() override;
    void CheckSettings() override;
    void Pause(bool isPause) override;
    void Destroy() override;

    using IMetricsService::SendEvent;
    using IMetricsService::SendFirstEvent;
    void SendEvent(std::string_view name, std::string_view json) override;
    void SendFirstEvent(std::string_view name, std::string_view json,
                        std::string_view prefsKey) override;
    void SendAdRevenue(const CasAdRevenueData& data) override;

protected:
    void Init() override;

private:
    bool ReportEvent(std::string_view name, std::string_view json);
    // Made once and kept in the preferences under PrefsKey + "_InstallId".
    std::string InstallId();
    void Subscribe();
    void Unsubscribe();
    void ReportException(std::string_view message, std::string_view stackTrace);
    void NotEmpty(std::string_view field, std::string_view value);
    bool IsDebug() const { return _settings->Debug; }

    const std::string _sourceSettings = "Norix/AppMetricaSettings";
    const AppMetricaSettings* _settings;
    IPreferencesService* _preferences = nullptr;
    engine::sdk::AnalyticsSink* _sink = nullptr;
    engine::Subscription _logSubscription;
    // Lets a report posted from another thread's log line know the service is still there.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace norix
