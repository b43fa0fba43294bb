#pragma once
// Analytics as the game reaches it: named events with JSON object payloads, events sent once
// per install, and ad revenue records. A record sent as an event is named after its type
// unless a name is given ("StartMissionData"), its payload is the JSON of its fields.

#include <string>
#include <string_view>

#include "engine/core/Reflection.h"
#include "framework/core/INorixService.h"
#include "framework/core/JsonExtensions.h"
#include "framework/core/TypeName.h"
#include "framework/sdk/CasAdRevenueData.h"

namespace norix {

class IMetricsService : public virtual INorixService {
public:
    virtual void SendEvent(std::string_view name, std::string_view json) = 0;

    template <class TData>
    requires engine::Reflectable<TData>
    void SendEvent(const TData& data, std::string_view name = {}) {
        // Kept between events, so a periodic event during play does not allocate for its text.
        thread_local std::string json;
        JsonExtensions::ToJson(data, json);
        SendEvent(EventName<TData>(name), json);
    }

    // Sent at most once per install for this name and key; a refused event is tried again on
    // the next call.
    virtual void SendFirstEvent(std::string_view name, std::string_view json,
                                std::string_view prefsKey) = 0;

    template <class TData>
    requires engine::Reflectable<TData>
    void SendFirstEvent(const TData& data, std::string_view prefsKey, std::string_view name = {}) {
        const std::string json = JsonExtensions::ToJson(data);
        SendFirstEvent(EventName<TData>(name), json, prefsKey);
    }

    virtual void SendAdRevenue(const CasAdRevenueData& data) = 0;

private:
    template <class TData>
    static std::string_view EventName(std::string_view name) {
        return name.empty() ? std::string_view(TypeName<TData>()) : name;
    }
};

}  // namespace norix
