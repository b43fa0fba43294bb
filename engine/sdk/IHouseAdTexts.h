#pragma once
// The words of the house ads in the player's language, handed in by the game: the network has
// no translations of its own. A creative names the keys of its title and line; the page's own
// labels use fixed keys. Counting texts carry "{0}" for the seconds.

#include <string>
#include <string_view>

namespace engine::sdk {

class IHouseAdTexts {
public:
    static constexpr std::string_view kAdTag = "HouseAdTag";
    static constexpr std::string_view kCloseIn = "HouseAdCloseIn";
    static constexpr std::string_view kRewardIn = "HouseAdRewardIn";
    static constexpr std::string_view kRewardEarned = "HouseAdRewardEarned";

    virtual ~IHouseAdTexts() = default;

    // The text for `key`, or `fallback` when the game has none.
    virtual std::string Text(std::string_view key, std::string_view fallback) const = 0;
};

}  // namespace engine::sdk
