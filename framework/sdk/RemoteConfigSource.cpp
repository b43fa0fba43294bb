/*
 * Reaches the remote-configuration client through the current SDK module, and throws rather than
 * returning when there is none.
 */
#include "framework/sdk/RemoteConfigSource.h"

#include <stdexcept>

#include "engine/sdk/SdkModule.h"

namespace norix {

engine::sdk::RemoteConfigClient& RunningRemoteConfig() {
    engine::sdk::SdkModule* sdk = engine::sdk::SdkModule::Current();
    if (sdk == nullptr) {
        throw std::runtime_error("the remote configuration SDK is not running");
    }
    return sdk->RemoteConfig();
}

}  // namespace norix
