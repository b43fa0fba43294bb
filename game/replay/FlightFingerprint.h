#pragma once
// What a recorded flight depends on besides its inputs: the drones, warheads, flight models,
// set-up thresholds and collision layers as the assets describe them. A replay made with other
// such data would fly elsewhere, so recordings carry this fingerprint and a replay checks it.

#include <filesystem>
#include <string>

namespace game {

class FlightFingerprint {
public:
    // 16 hexadecimal digits over the flight data files under `assetsDir`/Resources (their
    // relative paths and bytes, in a fixed order); the same files give the same digits.
    static std::string Of(const std::filesystem::path& assetsDir);
};

}  // namespace game
