#pragma once
// Where the remote-configuration services find the SDK's client: the running engine's, unless
// a test hands them its own. Obtaining it may fail (no SDK running), which throws.

#include <functional>

namespace engine::sdk {
class RemoteConfigClient;
}

namespace norix {

using RemoteConfigSource = std::function<engine::sdk::RemoteConfigClient&()>;

// The running engine's client; throws std::runtime_error when no SDK module runs.
engine::sdk::RemoteConfigClient& RunningRemoteConfig();

}  // namespace norix
