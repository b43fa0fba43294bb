#pragma once
// Stands in for the analytics service in the game's service tests: keeps every event it is
// asked to send, by name and payload, and sends nothing anywhere.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ServiceBase.h"
#include "framework/sdk/IAppMetricaService.h"

namespace game::testing {

class RecordingMetricsService final : public norix::ServiceBase, public norix::IAppMetricaService {
public:
    struct Sent {
        std::string name;
        std::string json;
        bool operator==(const Sent&) const = default;
    };

    using IMetricsService::SendEvent;
    using IMetricsService::SendFirstEvent;
    void SendEvent(std::string_view name, std::string_view json) override {
        _events.push_back({std::string(name), std::string(json)});
    }
    void SendFirstEvent(std::string_view name, std::string_view json,
                        std::string_view /*prefsKey*/) override {
        SendEvent(name, json);
    }
    void SendAdRevenue(const norix::CasAdRevenueData& /*data*/) override {}

    const std::vector<Sent>& Events() const { return _events; }
    std::vector<std::string> Payloads(std::string_view name) const {
        std::vector<std::string> payloads;
        for (const Sent& sent : _events) {
            if (sent.name == name) {
                payloads.push_back(sent.json);
            }
        }
        return payloads;
    }

private:
    std::vector<Sent> _events;
};

}  // namespace game::testing
