// The flight data fingerprint: the same files give the same digits, a change to a drone, a
// flight model or the collision layers gives others, and files that do not steer a flight
// leave it alone.

#include "game/replay/FlightFingerprint.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exactly as given on every platform, and truncation replaces earlier
// contents. The stream is a temporary, closed at the end of the statement, so the text is in the
// file before a fingerprint is taken.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

TEST(FlightFingerprint, ChangesWithWhatSteersAFlightAndWithNothingElse) {
    const engine::testing::TempDir assets;
    const fs::path resources = assets.Path() / "Resources";
    Write(resources / "Services/MovementStaticData/Casual.json", R"({"ThrottleForce": 16})");
    Write(resources / "Prefabs/Drones/Kamikaze.json", R"({"mass": 0.9})");
    Write(resources / "Physics/CollisionMatrix.json", R"({"layers": []})");
    Write(resources / "Translations/English.json", R"({"Localization": []})");
    // The fingerprint takes the assets folder itself, one level above Resources.
    const std::string first = FlightFingerprint::Of(assets.Path());
    EXPECT_EQ(first.size(), 16u);
    EXPECT_EQ(FlightFingerprint::Of(assets.Path()), first) << "the same files, the same digits";

    Write(resources / "Translations/English.json", R"({"Localization": [1]})");
    EXPECT_EQ(FlightFingerprint::Of(assets.Path()), first) << "texts do not fly";

    struct Case {
        const char* file;
        const char* text;
    };
    // The first three cases edit existing files; the last adds one that was not there, so a new
    // file must count as well.
    const Case changes[] = {
        {"Services/MovementStaticData/Casual.json", R"({"ThrottleForce": 17})"},
        {"Prefabs/Drones/Kamikaze.json", R"({"mass": 1.0})"},
        {"Physics/CollisionMatrix.json", R"({"layers": [0]})"},
        {"Services/DroneSetupSettings.json", R"({"DestroyDistance": 400})"},
    };
    // The changes pile up in the same folder, so each fingerprint is compared with the one just
    // before it. Comparing with `first` would let a file that has no effect pass on the strength
    // of an earlier change.
    std::string last = first;
    for (const Case& c : changes) {
        Write(resources / c.file, c.text);
        const std::string now = FlightFingerprint::Of(assets.Path());
        EXPECT_NE(now, last) << c.file << " steers a flight";
        last = now;
    }
    // The contents stay the same and only the path differs, so a fingerprint made from file
    // contents alone would fail here.
    fs::rename(resources / "Prefabs/Drones/Kamikaze.json",
               resources / "Prefabs/Drones/Striker.json");
    EXPECT_NE(FlightFingerprint::Of(assets.Path()), last) << "a renamed drone is another drone";
}

}  // namespace
}  // namespace game
