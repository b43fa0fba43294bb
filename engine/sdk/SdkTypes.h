#pragma once
// Registers the SDK subsystem's engine module (ads, analytics, remote configuration).

namespace engine {

void RegisterSdkModule();

}  // namespace engine
