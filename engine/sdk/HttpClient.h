#pragma once
// Blocking HTTP requests for the SDK stand-ins' worker threads (analytics upload, remote
// configuration). Never call it from the main thread: a slow server would stall a frame.

#include <atomic>
#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdk {

struct HttpResponse {
    long status = 0;  // 0 when no answer came (connection refused, timeout, abort)
    std::string body;
    std::string error;          // why no answer came, or empty
    bool bodyTooLarge = false;  // the answer passed the request's maxBodyBytes and was cut off

    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct HttpRequest {
    std::string url;
    std::string body;  // sent with POST
    std::vector<std::pair<std::string, std::string>> headers;
    std::chrono::milliseconds timeout{10000};
    // Checked while the transfer runs; when it turns true the request ends with an error.
    const std::atomic<bool>* abort = nullptr;
    // 0: any size. Else a longer answer ends the transfer with an error and bodyTooLarge.
    std::size_t maxBodyBytes = 0;
};

class HttpClient {
public:
    HttpClient() = delete;

    static HttpResponse Get(const HttpRequest& request);
    static HttpResponse Post(const HttpRequest& request);
    // Whether https:// addresses can be fetched (the HTTP library was built with TLS).
    static bool SupportsHttps();
};

}  // namespace engine::sdk
