#pragma once
// Assets/Sdk/remote-config.json: where the remote values come from. The address is file://… (a
// relative path is taken from the Assets/Sdk folder) or http(s)://…, answering one JSON object.

#include <string>

namespace engine::sdk {

struct RemoteConfigSettings {
    std::string address;
    double timeoutSeconds = 5.0;

    template <class V>
    void Reflect(V& v) {
        v("address", address);
        v("timeoutSeconds", timeoutSeconds);
    }
};

}  // namespace engine::sdk
