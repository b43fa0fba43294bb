/*
 * Runs one blocking libcurl transfer per call, with Get and Post sharing the same path. Each call
 * sets up its own handle, collects the answer through a write callback and polls the caller's
 * abort flag through a progress callback. Failures come back in the response's error text.
 */
#include "engine/sdk/HttpClient.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace engine::sdk {

namespace {

// Several worker threads may make their first request together; call_once lets one initialise curl
// while the others wait.
void GlobalInitOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct BodySink {
    HttpResponse* response;
    std::size_t limit;  // 0: none
};

// curl calls this for each piece of the body. With a limit of 65536 and 60000 bytes held, a piece
// of 8000 is refused whole; reaching exactly 65536 is accepted. A return value other than the
// piece's size makes curl fail the transfer.
size_t AppendBody(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<BodySink*>(user);
    const std::size_t bytes = size * count;
    std::string& body = sink->response->body;
    if (sink->limit != 0 && body.size() + bytes > sink->limit) {
        sink->response->bodyTooLarge = true;
        return 0;  // ends the transfer: nothing past the limit is read
    }
    body.append(data, bytes);
    return bytes;
}

// A non-zero return makes curl end the transfer with an error; a null flag means the request can't
// be aborted.
int CheckAbort(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* abort = static_cast<const std::atomic<bool>*>(user);
    return abort != nullptr && abort->load() ? 1 : 0;
}

struct EasyDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

HttpResponse Perform(const HttpRequest& request, bool post) {
    GlobalInitOnce();
    HttpResponse response;
    std::unique_ptr<CURL, EasyDeleter> curl(curl_easy_init());
    if (!curl) {
        response.error = "the HTTP client could not start";
        return response;
    }
    CURL* h = curl.get();
    char errorText[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, errorText);
    // Only web addresses: a configured address must not reach local files or other schemes.
    curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, 5L);
    // Keeps curl from using signals for timeouts, which doesn't work well in a program with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.count()));
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.timeout.count()));
    BodySink sink{&response, request.maxBodyBytes};
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(h, CURLOPT_WRITEDATA, &sink);
    if (request.maxBodyBytes != 0) {
        // An announced length past the limit is refused before any byte of it is read.
        curl_easy_setopt(h, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(request.maxBodyBytes));
    }
    // curl leaves progress reports off by default, and CheckAbort would then never be called.
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, CheckAbort);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, request.abort);
    std::unique_ptr<curl_slist, ListDeleter> headers;
    for (const auto& [name, value] : request.headers) {
        const std::string line = name + ": " + value;
        // The append returns the list's head, so ownership is released for the call and taken back
        // from its result.
        headers.reset(curl_slist_append(headers.release(), line.c_str()));
    }
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers.get());
    if (post) {
        curl_easy_setopt(h, CURLOPT_POST, 1L);
        // curl keeps only this pointer, so the body must stay alive until the transfer ends. The
        // explicit size lets binary bodies with zero bytes go out whole.
        curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body.data());
        curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE,
                         static_cast<curl_off_t>(request.body.size()));
    }
    const CURLcode code = curl_easy_perform(h);
    if (code == CURLE_FILESIZE_EXCEEDED) {
        response.bodyTooLarge = true;
    }
    if (response.bodyTooLarge) {
        response.body.clear();
    }
    // A status line may have arrived before the break, yet status is reset to 0 so that a broken
    // transfer never looks answered.
    if (code != CURLE_OK) {
        response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        response.status = 0;
        return response;
    }
    curl_easy_getinfo(h, CURLINFO_RESPONSE_CODE, &response.status);
    // An answer such as 404 keeps its status and body but also gets an error text.
    if (response.status < 200 || response.status >= 300) {
        response.error = "the server answered HTTP " + std::to_string(response.status);
    }
    return response;
}

}  // namespace

HttpResponse HttpClient::Get(const HttpRequest& request) {
    return Perform(request, false);
}

bool HttpClient::SupportsHttps() {
    GlobalInitOnce();
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return info != nullptr && (info->features & CURL_VERSION_SSL) != 0;
}

HttpResponse HttpClient::Post(const HttpRequest& request) {
    return Perform(request, true);
}

}  // namespace engine::sdk
