// The mission service: the authored missions and their order, and the way from a mission card
// into the mission and back to the menu, on the running game.

#include "game/services/MissionService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/sdk/AdSize.h"
#include "engine/sdk/SdkModule.h"
#include "framework/sdk/ICasService.h"
#include "game/core/IGameDifficultyService.h"
#include "game/core/IMissionService.h"
#include "tests/game/support/BootedGame.h"
#include "tests/game/support/GameTestEngine.h"
#include "tests/support/ConsoleCapture.h"

namespace game {
namespace {

using Strings = std::vector<std::string>;

// Takes a snapshot of the error texts captured so far. Calling it again on the same capture
// returns the earlier errors along with new ones, so the order of the checks matters in tests that
// cause an error on purpose.
Strings ErrorLines(const engine::testing::ConsoleCapture& console) {
    Strings lines;
    for (const auto& line : console.Lines()) {
        if (line.kind == engine::LogKind::Error) {
            lines.push_back(line.text);
        }
    }
    return lines;
}

TEST(MissionService, ListsTheAuthoredMissionsWithTheirScenesAndPictures) {
    testing::GameTestEngine engine;
    engine::testing::ConsoleCapture console;
    MissionService missions;

    struct Case {
        MissionId id;
        SceneNames scene;
        bool isDev;
    };
    // The rows stand in the expected menu order, and the loop turns them into the list compared at
    // the end. Moving a row changes what is tested. Identifiers and scenes do not always share a
    // name: MountainRoad, for example, must open Mission1.
    const Case cases[] = {
        {MissionId::DevPolygon, SceneNames::DevPolygon, false},
        {MissionId::LearningCenter, SceneNames::LearningCenter, false},
        {MissionId::MountainRoad, SceneNames::Mission1, false},
        {MissionId::MilitaryBase, SceneNames::Mission2, false},
        {MissionId::Column, SceneNames::Mission3, false},
        {MissionId::Factory, SceneNames::Mission4, false},
        {MissionId::ComingSoon, SceneNames::Mission5, true},
    };
    std::vector<MissionId> order;
    for (const Case& c : cases) {
        order.push_back(c.id);
        const std::string name(engine::EnumToString(c.id));
        const MissionStaticData* data = missions.GetStaticData(c.id);
        // Fatal, since the following checks read through the pointer.
        ASSERT_NE(data, nullptr) << name;
        EXPECT_EQ(data->Scene, c.scene) << name;
        EXPECT_EQ(data->IsDev, c.isDev) << name;
        EXPECT_FALSE(data->IsEditorOnly) << name;
        // The list holds pointers to the five picture names, so the strings are not copied. Each
        // name is relative to the resource root and lacks its ".png".
        for (const std::string* picture :
             {&data->Preview, &data->Icon, &data->Easy, &data->Normal, &data->Hard}) {
            EXPECT_TRUE(std::filesystem::is_regular_file(engine->GetResources().Root() /
                                                         (*picture + ".png")))
                << name << " picture '" << *picture << "'";
        }
    }
    // Comparing whole lists catches a mission that is missing, added or out of place.
    EXPECT_EQ(missions.MissionOrder(), order) << "the menu lists them in this order";
    EXPECT_EQ(missions.GetMissionId(), MissionId::None) << "nothing is selected at start";
    // Has to come before the lookup of None below, which adds an error to the same capture.
    EXPECT_EQ(ErrorLines(console), Strings{});

    EXPECT_EQ(missions.GetStaticData(MissionId::None), nullptr);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(ErrorLines(console).size(), 1u);
    // Searches for the message inside the line, so text around it does not matter.
    EXPECT_NE(ErrorLines(console)[0].find("Not found static data by 'None'"), std::string::npos);
}

TEST(MissionService, EverySelectionOpensItsOwnDifficultyWindow) {
    testing::BootedGame game;
    game.Boot();
    auto* missions = game.Get<IMissionService>();
    ASSERT_NE(missions, nullptr);
    // The count after start-up is the baseline, so the check below does not depend on how many
    // windows the menu opens.
    const std::size_t menuWindows = game.Windows().size();

    missions->SelectMission(MissionId::Factory);
    // The second selection neither closes nor reuses the window of the first: both must still be
    // live, while the stored mission is replaced.
    missions->SelectMission(MissionId::DevPolygon);
    EXPECT_EQ(game.Windows().size(), menuWindows + 2) << "one difficulty window per call";
    EXPECT_EQ(missions->GetMissionId(), MissionId::DevPolygon) << "the last selection holds";
}

TEST(MissionService, PlayingWithoutASelectionReportsNoneAndStaysInTheMenu) {
    testing::BootedGame game;
    game.Boot();
    // Begins after the boot, so errors from start-up are not mixed with the one expected from
    // PlayMission.
    engine::testing::ConsoleCapture console;
    auto* missions = game.Get<IMissionService>();
    ASSERT_NE(missions, nullptr);

    missions->PlayMission();
    // At 30 frames per second this is one second of game time, enough for a wrongly begun change
    // of scene to show up in the checks below.
    game.Frames(30);
    const Strings errors = ErrorLines(console);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Not found static data by 'None'"), std::string::npos) << errors[0];
    EXPECT_TRUE(game.SceneIs("Menu"));
    EXPECT_FALSE(game.CurtainUp()) << "no state change was started";
}

TEST(MissionService, EndingReturnsToAFreshMenuHidesTheBannerAndOffersAnAdOnlyWhenAsked) {
    for (const bool showAd : {false, true}) {
        SCOPED_TRACE(showAd ? "with an ad" : "without an ad");
        // Each pass boots a whole new game, so the ads, windows and selection of the first pass
        // cannot affect the second.
        testing::BootedGame game;
        game.Boot();
        auto* missions = game.Get<IMissionService>();
        auto* difficulty = game.Get<IGameDifficultyService>();
        auto* cas = game.Get<norix::ICasService>();
        ASSERT_NE(missions, nullptr);
        ASSERT_NE(difficulty, nullptr);
        ASSERT_NE(cas, nullptr);
        // The ads become ready only as frames run. Waiting for both formats means that an
        // interstitial absent later cannot be put down to one still loading.
        ASSERT_TRUE(
            game.StepUntil([&] { return cas->BannerAdIsReady() && cas->InterstitialAdIsReady(); }));
        cas->ShowBannerAd();
        // The ad state is read from the engine's manager, not from the service that the mission
        // code itself calls.
        engine::sdk::AdManager* ads = engine::sdk::SdkModule::Current()->Ads().Manager();
        ASSERT_NE(ads, nullptr);
        // The banner must really be up first, or finding it inactive after the mission would prove
        // nothing.
        ASSERT_TRUE(ads->GetBannerView(engine::sdk::AdSize::Banner).IsActive());

        missions->SelectMission(MissionId::DevPolygon);
        // Chosen before PlayMission, because the analytics event checked below carries the
        // difficulty along with the mission name.
        difficulty->SelectGameDifficulty(GameDifficultyId::Normal);
        missions->PlayMission();
        // The scene name alone is not enough: the change is complete once the curtain has gone
        // too.
        ASSERT_TRUE(
            game.StepUntil([&] { return game.SceneIs("DevPolygon") && !game.CurtainUp(); }));
        // The whole list is compared, so the start must be reported exactly once.
        EXPECT_EQ(game.AnalyticsEvents("StartMissionData"),
                  Strings{R"({"MissionName":"DevPolygon","GameDifficulty":"Normal"})"});

        missions->EndMission(showAd);
        // No frame is stepped after EndMission, so the banner must be hidden, and the interstitial
        // shown if asked for, within the call itself.
        EXPECT_FALSE(ads->GetBannerView(engine::sdk::AdSize::Banner).IsActive());
        EXPECT_EQ(ads->IsShowingFullScreen(), showAd);
        if (showAd) {
            EXPECT_EQ(ads->ShowingFormat(), engine::sdk::AdFormat::Interstitial);
        }
        // The way back must finish in both passes, and the test does nothing to close the
        // interstitial.
        ASSERT_TRUE(game.StepUntil([&] { return game.SceneIs("Menu") && !game.CurtainUp(); }));
        // The difficulty window opened by SelectMission must be gone as well. The check is fatal
        // because front() needs an element.
        ASSERT_EQ(game.Windows().size(), 1u) << "one menu window in the freshly loaded menu";
        EXPECT_EQ(game.Windows().front()->Calls(), Strings{"Construct()"});
        EXPECT_EQ(missions->GetMissionId(), MissionId::DevPolygon) << "kept until the next one";
    }
}

}  // namespace
}  // namespace game
