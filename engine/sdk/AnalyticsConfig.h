#pragma once
// Assets/Sdk/analytics.json (or the file named by SORTIE_ANALYTICS_CONFIG): where and how the
// recorded lines are uploaded. Upload is off unless the file switches it on and names an
// endpoint. The column store's password is better given in SORTIE_ANALYTICS_PASSWORD than in
// the file; it is never logged.

#include <string>

namespace engine::sdk {

struct AnalyticsConfig {
    bool upload = false;
    // "ndjson": the lines as they are, POSTed with the application key in X-Api-Key.
    // "clickhouse": rows inserted into `table` through the column store's HTTP interface.
    std::string kind = "ndjson";
    std::string endpoint;                 // http:// or https:// address
    std::string table = "sortie.events";  // clickhouse: [database.]table, plain names only
    std::string user = "default";         // clickhouse
    std::string password;                 // clickhouse; SORTIE_ANALYTICS_PASSWORD wins
    bool gzip = true;                     // compressed request bodies
    int batchSize = 100;                  // lines per request at most; a full batch goes at once
    double intervalSeconds = 30.0;        // the oldest unsent line waits at most this long
    double timeoutSeconds = 10.0;         // per request
    double retryBaseSeconds = 2.0;        // first wait after a failure, doubling with each one
    double retryMaxSeconds = 300.0;       // the longest wait between failed attempts

    template <class V>
    void Reflect(V& v) {
        v("upload", upload);
        v("kind", kind);
        v("endpoint", endpoint);
        v("table", table);
        v("user", user);
        v("password", password);
        v("gzip", gzip);
        v("batchSize", batchSize);
        v("intervalSeconds", intervalSeconds);
        v("timeoutSeconds", timeoutSeconds);
        v("retryBaseSeconds", retryBaseSeconds);
        v("retryMaxSeconds", retryMaxSeconds);
    }
};

}  // namespace engine::sdk
