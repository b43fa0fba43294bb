#pragma once
// Fixed values the game's parts share.

#include <string_view>

namespace game {

class Constants {
public:
    Constants() = delete;

    // Metres per second to kilometres per hour (speed read-out); divide to go back (flight
    // model speed limits are authored in km/h).
    static constexpr float MpsToKph = 3.6f;
    // Appended to a text key to form the key of its description.
    static constexpr std::string_view DescriptionSuffix = "Description";
};

}  // namespace game
