#pragma once
// A column store of a test's own: Debian's server run by scripts/analytics/local-server in a
// temporary folder, asked over HTTP; and a proxy in front of it that can hold the game's first
// upload after its rows went in, so the game can be killed with the upload under way.

#include <httplib.h>

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include <fmt/format.h>

#include "tests/support/TempDir.h"

namespace engine::testing {

namespace analytics_detail {

inline std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

inline std::string RandomKey() {
    std::random_device device;
    return fmt::format("e2e-{:08x}{:08x}{:08x}", device(), device(), device());
}

}  // namespace analytics_detail

// The local server, started and stopped through the script (it starts in about a second).
class LocalColumnStore {
public:
    bool Start(std::string& why) {
        const std::string output = Script("start");
        if (!std::filesystem::exists(_dir.Path() / "server.pid") || Port() == 0) {
            why = output.empty() ? "scripts/analytics/local-server start said nothing" : output;
            return false;
        }
        return true;
    }
    void Stop() { Script("stop"); }
    // An empty table for the next test.
    std::string Reset() { return Script("reset"); }
    ~LocalColumnStore() { Stop(); }

    int Port() const {
        std::ifstream in(_dir.Path() / "port");
        int port = 0;
        in >> port;
        return port;
    }
    const std::string& Password() const { return _password; }
    std::filesystem::path UploadSettings() const { return _dir.Path() / "upload.json"; }

    // One statement; the answer's body, or "error: ..." when the store refused it.
    std::string Query(const std::string& sql) const {
        httplib::Client client("127.0.0.1", Port());
        client.set_read_timeout(20, 0);
        const httplib::Headers headers = {{"X-ClickHouse-User", "sortie"},
                                          {"X-ClickHouse-Key", _password}};
        const auto answer = client.Post("/", headers, sql, "text/plain");
        if (!answer) {
            return "error: no answer";
        }
        if (answer->status != 200) {
            return "error: " + answer->body;
        }
        return answer->body;
    }
    long long Number(const std::string& sql) const { return std::atoll(Query(sql).c_str()); }

private:
    static std::filesystem::path Script() {
        return std::filesystem::path(SORTIE_REAL_ASSETS).parent_path() / "scripts" / "analytics" /
               "local-server";
    }
    std::string Script(const std::string& verb) {
        const std::string command = fmt::format(
            "SORTIE_ANALYTICS_DIR={} SORTIE_ANALYTICS_PASSWORD={} {} {} 2>&1",
            analytics_detail::Quoted(_dir.Path().string()), analytics_detail::Quoted(_password),
            analytics_detail::Quoted(Script().string()), verb);
        std::string output;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            std::array<char, 512> chunk{};
            while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) {
                output += chunk.data();
            }
            ::pclose(pipe);
        }
        return output;
    }

    TempDir _dir;
    const std::string _password = analytics_detail::RandomKey();
};

// Stands between the game and the store: passes every insert on, and can keep the game's first
// request waiting after the rows went in, so the game can be killed with its upload under way.
class HoldingProxy {
public:
    explicit HoldingProxy(int storePort) : _storePort(storePort) {
        _server.Post("/", [this](const httplib::Request& request, httplib::Response& response) {
            httplib::Client store("127.0.0.1", _storePort);
            httplib::Headers headers;
            for (const char* name : {"X-ClickHouse-User", "X-ClickHouse-Key"}) {
                headers.emplace(name, request.get_header_value(name));
            }
            // The server has inflated the body already.
            const auto answer =
                store.Post(request.target, headers, request.body, "application/json");
            std::unique_lock lock(_mutex);
            ++_forwarded;
            _changed.notify_all();
            _changed.wait_for(lock, std::chrono::seconds(30), [this] { return _released; });
            response.status = answer ? answer->status : 502;
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~HoldingProxy() {
        Release();
        _server.stop();
        _thread.join();
    }
    std::string Url() const { return fmt::format("http://127.0.0.1:{}/", _port); }
    bool WaitForForwarded(std::chrono::seconds limit) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, limit, [this] { return _forwarded > 0; });
    }
    void Release() {
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }

private:
    httplib::Server _server;
    std::thread _thread;
    int _storePort;
    int _port = 0;
    std::mutex _mutex;
    std::condition_variable _changed;
    int _forwarded = 0;
    bool _released = false;
};

}  // namespace engine::testing
