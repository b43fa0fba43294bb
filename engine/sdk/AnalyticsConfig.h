#pragma once
// Assets/Sdk/analytics.json: where and how often the recorded lines are uploaded. Upload is off
// unless the file switches it on and names an endpoint.

#include <string>

namespace engine::sdk {

struct AnalyticsConfig {
    bool upload = false;
    std::string endpoint;           // http:// or https:// address taking POSTed JSON lines
    int batchSize = 100;            // lines per request
    double intervalSeconds = 30.0;  // between upload attempts
    double timeoutSeconds = 10.0;   // per request

    template <class V>
    void Reflect(V& v) {
        v("upload", upload);
        v("endpoint", endpoint);
        v("batchSize", batchSize);
        v("intervalSeconds", intervalSeconds);
        v("timeoutSeconds", timeoutSeconds);
    }
};

}  // namespace engine::sdk
