// The mission cards show their battlefields: the first start photographs each battlefield the
// build has behind the loading curtain and keeps the picture in the data folder; later starts
// show the kept picture without taking it again; a card whose battlefield is not built yet
// keeps its drawn picture.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <stb_image_write.h>

#include "engine/ui/Image.h"
#include "tests/pictures/support/PictureGame.h"
#include "tests/support/TempDir.h"

namespace game::pictures {
namespace {

// The mission name follows kMissionCards with no separator, so that constant must end right where
// a card's name begins. Only the part gets a slash: "DevPolygon" and "Preview" give a path ending
// in "DevPolygon/Preview".
std::string Card(std::string_view mission, std::string_view part) {
    return fmt::format("{}{}{}/{}", e2e::PlayedGame::kMenu, e2e::PlayedGame::kMissionCards, mission,
                       part);
}

// With the error code, a missing cards folder gives an empty list instead of an exception, and the
// caller's count check fails. The order of the entries is unspecified, so callers compare counts
// or search.
std::vector<std::filesystem::path> CardFiles(const std::filesystem::path& data) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(data / "cards", error)) {
        files.push_back(entry.path());
    }
    return files;
}

// The scenes the mission cards name that are in the build, each once.
std::vector<std::string> BuiltBattlefields() {
    const std::filesystem::path assets = e2e::RealAssetsFolder();
    std::vector<std::string> scenes;
    for (const auto& entry : std::filesystem::directory_iterator(assets / "Resources" / "Services" /
                                                                 "MissionStaticData")) {
        const std::string scene = e2e::PlayedGame::MissionScene(entry.path().stem().string());
        // Missions can share a scene, so a scene already listed is skipped, and one without a
        // scene file does not count as built.
        if (std::filesystem::exists(assets / "Scenes" / (scene + ".json")) &&
            std::find(scenes.begin(), scenes.end(), scene) == scenes.end()) {
            scenes.push_back(scene);
        }
    }
    return scenes;
}

// The dash ends the scene's name, so "Mission1" does not accept a file called "Mission10-...". The
// list of scenes is read from disk again on each call.
bool OfABuiltBattlefield(const std::string& file) {
    const std::vector<std::string> built = BuiltBattlefields();
    return std::any_of(built.begin(), built.end(),
                       [&](const std::string& scene) { return file.starts_with(scene + "-"); });
}

std::string PreviewSprite(PictureGame& pictures, std::string_view mission) {
    const auto* image = pictures.Game().Ui().Find<engine::ui::Image>(Card(mission, "Preview"));
    // This text cannot start with "MissionCards/", so a missing card fails the expectation instead
    // of dereferencing null.
    return image != nullptr ? image->GetSprite() : std::string("<no preview>");
}

bool Magenta(const Rgb& c) {
    return c.r > 200 && c.g < 60 && c.b > 200;
}

TEST(MissionCardPictures, TheBattlefieldIsPhotographedOnceAndItsPictureShownOnItsCard) {
    const engine::testing::TempDir data;
    // Declared outside the block because the second start needs the path too. The first game is
    // destroyed at the block's end, before the file is overwritten.
    std::filesystem::path kept;
    {
        PictureGame pictures("English", kWidth, kHeight, data.Path());
        ASSERT_TRUE(pictures.Game().Boot());
        // The folder is listed straight after Boot, so every picture must be on disk by the time
        // Boot returns.
        const auto files = CardFiles(data.Path());
        // Without this minimum, the equality below would also pass with no scenes and no pictures.
        ASSERT_GE(BuiltBattlefields().size(), 5u) << "DevPolygon, the training ground and more";
        ASSERT_EQ(files.size(), BuiltBattlefields().size())
            << "one picture for each battlefield built";
        for (const auto& file : files) {
            const std::string name = file.filename().string();
            // Found by its prefix, as the test does not fix what follows the dash.
            if (name.starts_with("DevPolygon-")) {
                kept = file;
            }
            EXPECT_TRUE(OfABuiltBattlefield(name)) << name;
        }
        ASSERT_FALSE(kept.empty());
        EXPECT_TRUE(PreviewSprite(pictures, "DevPolygon").starts_with("MissionCards/DevPolygon-"))
            << "the card shows the photographed battlefield";
        EXPECT_TRUE(PreviewSprite(pictures, "MountainRoad").starts_with("MissionCards/Mission1-"))
            << "a card shows the battlefield of its scene";
        EXPECT_TRUE(PreviewSprite(pictures, "MilitaryBase").starts_with("MissionCards/Mission2-"));
        EXPECT_TRUE(PreviewSprite(pictures, "Factory").starts_with("MissionCards/Mission4-"))
            << "each card shows its own photographed battlefield";
        const Picture shot = pictures.Photograph("menu-cards_1280x720_English");
        ASSERT_FALSE(shot.Empty());
        const PixelBox preview = pictures.Box(Card("DevPolygon", "Preview"));
        ASSERT_FALSE(preview.Empty());
        EXPECT_GT(shot.DistinctColours(preview), 200u)
            << "a landscape under a sky, not a flat placeholder";
        // The copy takes no part in the checks: its error is collected but not tested, so a failed
        // copy does not fail the test.
        std::error_code copied;
        std::filesystem::copy_file(kept, PictureGame::Folder() / "card-DevPolygon.png",
                                   std::filesystem::copy_options::overwrite_existing, copied);
        const Picture taken = Picture::Load(kept);
        ASSERT_EQ(taken.Width(), 640);
        ASSERT_EQ(taken.Height(), 360);
        // Boxes are left, top, right, bottom, with y counted downwards: this is the top 20 rows,
        // and the next box the last 60.
        const PixelBox top{0, 0, 640, 20};
        const PixelBox bottom{0, 300, 640, 360};
        EXPECT_NE(taken.At(320, 5).b, taken.At(320, 340).b) << "sky above, ground below";
        EXPECT_GT(taken.DistinctColours(bottom), 100u) << "the ground is textured";
        EXPECT_GT(taken.DistinctColours(top), 0u);
    }
    // A mark in the kept picture tells whether a later start takes it again or shows it.
    std::vector<unsigned char> mark(640 * 360 * 4, 255);
    // Each pixel is four bytes, red, green, blue, alpha, so indices 1, 5, 9 and so on are the
    // greens. Clearing them turns opaque white into 255, 0, 255, which Magenta accepts.
    for (std::size_t i = 1; i < mark.size(); i += 4) {
        mark[i] = 0;
    }
    // Written under the same name, so the next start finds it as its own kept picture. A row is
    // 640 * 4 = 2560 bytes, and a result of 0 means the write failed.
    ASSERT_NE(stbi_write_png(kept.c_str(), 640, 360, 4, mark.data(), 640 * 4), 0);
    {
        // Language and window size differ from the first start while the data folder is the same,
        // so a picture tied to either would show up as a new file.
        PictureGame pictures("Russian", 1080, 2340, data.Path());
        ASSERT_TRUE(pictures.Game().Boot());
        const auto files = CardFiles(data.Path());
        ASSERT_EQ(files.size(), BuiltBattlefields().size()) << "the same pictures are kept";
        // A retake under another name fails here; one under the same name would replace the
        // magenta and fail the next check.
        EXPECT_NE(std::find(files.begin(), files.end(), kept), files.end());
        EXPECT_TRUE(Magenta(Picture::Load(kept).At(10, 10))) << "and not taken again";
        const Picture shot = pictures.Photograph("menu-cards-kept_1080x2340_Russian");
        ASSERT_FALSE(shot.Empty());
        const PixelBox preview = pictures.Box(Card("DevPolygon", "Preview"));
        ASSERT_FALSE(preview.Empty());
        EXPECT_GT(shot.Count(preview, Magenta), preview.Area() * 3 / 4)
            << "the card shows the kept picture";
    }
}

// The test above sees the portrait layout only with the flat magenta mark; here the card must show
// a real picture there, with more than 200 colours.
TEST(MissionCardPictures, TheMenuWithBattlefieldCardsOnAPhoneInRussian) {
    PictureGame pictures("Russian", 1080, 2340);
    ASSERT_TRUE(pictures.Game().Boot());
    const Picture shot = pictures.Photograph("menu-cards_1080x2340_Russian");
    ASSERT_FALSE(shot.Empty());
    const PixelBox preview = pictures.Box(Card("DevPolygon", "Preview"));
    ASSERT_FALSE(preview.Empty());
    EXPECT_GT(shot.DistinctColours(preview), 200u) << "the battlefield's picture on its card";
}

}  // namespace
}  // namespace game::pictures
