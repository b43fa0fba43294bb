/*
 * Runs the ad service in a headless engine and checks what it logs, stores and sends while a
 * simulated network loads, shows and closes ads. AdsRig starts the engine, puts the fast network
 * in place and leaves the settings open for changes; Boot then registers the service and runs the
 * container's set-up, so a test sets its switches before Boot. After that a test steps frames
 * until an ad is ready, makes a request through ICasService and compares the console lines, the
 * stored counters, the analytics lines and the ad manager's own state.
 */
#include "framework/sdk/CasService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "engine/sdk/AdManager.h"
#include "engine/sdk/BannerView.h"
#include "tests/framework/sdk/SdkServicesTestSupport.h"
#include "tests/support/FrameworkTestEngine.h"
#include "tests/support/TempDir.h"

namespace norix::sdktest {
namespace {

using engine::sdk::AdFormat;
using engine::sdk::AdManager;
using engine::sdk::AdPosition;
using engine::sdk::AdSize;

// One run of the game with the ad service on the fast test network: a headless engine on
// `dataDir`, the ad service's settings (debug lines on) and the container.
struct AdsRig {
    // The engine has to exist before Resources::Current() is asked for the settings. The manager
    // is built here, ahead of Boot, so the service meets the test network from its first set-up
    // step.
    explicit AdsRig(const std::filesystem::path& dataDir,
                    engine::sdk::AdNetworkConfig network = FastAds())
        : app(testing::FrameworkTestEngineOptions(dataDir, testing::FrameworkTestAssets())),
          settings(*engine::Resources::Current().Load<CasSettings>("Norix/CasSettings")),
          container(app) {
        settings.Debug = true;
        Sdk().Ads().BuildManager(std::move(network));
    }

    // Registers the service behind the preferences and metrics services that the container already
    // holds, then sets all of them up together. Call it once per rig, after the settings are
    // changed. The container owns the service; `cas` only points to it.
    ICasService& Boot() {
        cas = &container.Add<ICasService>(std::make_unique<CasService>());
        container.Setup();
        return *cas;
    }

    AdManager& Manager() { return *Sdk().Ads().Manager(); }
    engine::sdk::BannerView& Banner(AdSize size = AdSize::Banner) {
        return Manager().GetBannerView(size);
    }
    // Gives up after 2000 frames of 0.05 s, which is 100 simulated seconds. The qualified call is
    // needed because this member hides the free function of the same name.
    bool StepUntil(const std::function<bool()>& holds, int maxFrames = 2000) {
        return sdktest::StepUntil(app, holds, maxFrames);
    }
    // The fallback of -1 tells a missing key from a stored zero, so a test that expects 0 also
    // proves that the counter was written.
    int Stored(const std::string& key) { return app.Prefs().GetInt(key, -1); }

    // Declaration order matters: `settings` is loaded through the running engine and `container`
    // takes the engine's preferences. Destruction runs backwards, so the container and its
    // services go before the engine.
    engine::Engine app;
    CasSettings& settings;
    SdkTestContainer container;
    engine::testing::ConsoleCapture console;
    CasService* cas = nullptr;
};

class CasServiceTest : public ::testing::Test {
protected:
    // Declared before the rig, which takes its path, so the directory also outlives the engine
    // that uses it.
    engine::testing::TempDir _data;
    AdsRig _rig{_data.Path()};
};

// No frame is stepped between Boot and the requests, so the tenth of a second that a load takes
// has not passed and neither format is ready.
TEST_F(CasServiceTest, AskingForAnAdBeforeItLoadedLogsTheNetworksMessageAndCallsNobody) {
    ICasService& cas = _rig.Boot();
    int callbacks = 0;
    const auto count = [&callbacks] { ++callbacks; };
    struct Case {
        const char* what;
        std::function<void()> show;
        const char* error;
    };
    const Case cases[] = {
        {"interstitial", [&] { cas.ShowInterstitialAd("EndMission"); },
         "Interstitial Ad are not ready"},
        {"rewarded", [&] { cas.ShowRewardedAd(count, count, "AddDroneAdsBtn"); },
         "Rewarded Ad are not ready"},
    };
    for (const Case& c : cases) {
        _rig.console.Clear();
        c.show();
        // Texts holds lines of every kind, so this equality rules out a show line as well; the
        // Errors check below then proves that the one line is an error.
        EXPECT_EQ(Texts(_rig.console), Lines{c.error}) << c.what << ": one error, no show line";
        EXPECT_EQ(Errors(_rig.console).size(), 1u) << c.what;
    }
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(_rig.Manager().IsShowingFullScreen());

    _rig.console.Clear();
    cas.HideBannerAd();
    EXPECT_EQ(Texts(_rig.console), Lines{"Hide banner Ad"}) << "hiding needs no loaded banner";
}

// The cases share one rig and run in turn: each uses up the loaded ad, and the next waits for a
// new load. Watching to the end calls only the completed callback, closing early only the closed
// one.
TEST_F(CasServiceTest, ARewardedAdPaysOnlyWhenWatchedToTheEnd) {
    ICasService& cas = _rig.Boot();
    std::vector<bool> loadedEvents;
    const engine::Subscription onLoaded =
        cas.OnRewardedAdLoaded().Subscribe([&](bool loaded) { loadedEvents.push_back(loaded); });
    struct Case {
        const char* what;
        bool watchToEnd;
        bool withClosedCallback;
        int completed;
        int closed;
        Lines lines;
    };
    const Case cases[] = {
        {"watched to the end",
         true,
         true,
         1,
         0,
         {"Show rewarded Ad, source 'AddDroneAdsBtn'", "Rewarded Ad full screen content opened",
          "The user earned the reward", "Rewarded Ad full screen content closed"}},
        {"closed early",
         false,
         true,
         0,
         1,
         {"Show rewarded Ad, source 'AddDroneAdsBtn'", "Rewarded Ad full screen content opened",
          "The user has not earned the reward", "Rewarded Ad full screen content closed"}},
        {"closed early without a closed callback",
         false,
         false,
         0,
         0,
         {"Show rewarded Ad, source 'AddDroneAdsBtn'", "Rewarded Ad full screen content opened",
          "The user has not earned the reward", "Rewarded Ad full screen content closed"}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(_rig.StepUntil([&] { return cas.RewardedAdIsReady(); })) << c.what;
        // Cleared after the wait, because the load that made the ad ready raised a true of its
        // own. What remains is the single false from opening.
        loadedEvents.clear();
        _rig.console.Clear();
        int completed = 0;
        int closed = 0;
        // Stays empty in the third case. Calling an empty std::function throws
        // std::bad_function_call, so that case fails if the service calls it unchecked.
        std::function<void()> onClosed;
        if (c.withClosedCallback) {
            onClosed = [&closed] { ++closed; };
        }
        cas.ShowRewardedAd([&completed] { ++completed; }, onClosed, "AddDroneAdsBtn");
        ASSERT_TRUE(_rig.Manager().IsShowingFullScreen()) << c.what;
        // A rewarded ad runs for 1 second, about 20 frames. The reward comes at that point, while
        // the ad is still open; the early case steps 2 frames, 0.1 s, and closes well before it.
        if (c.watchToEnd) {
            ASSERT_TRUE(_rig.StepUntil([&] { return completed > 0; })) << c.what;
        } else {
            Frames(_rig.app, 2);
        }
        ASSERT_TRUE(_rig.Manager().CloseFullScreenAd()) << c.what;
        EXPECT_EQ(completed, c.completed) << c.what;
        EXPECT_EQ(closed, c.closed) << c.what;
        EXPECT_EQ(Texts(_rig.console), c.lines) << c.what;
        EXPECT_EQ(loadedEvents, std::vector<bool>{false}) << c.what << ": opened, not loaded";
    }
    ASSERT_TRUE(_rig.StepUntil([&] { return cas.RewardedAdIsReady(); }));
    // The list was last cleared before the third show, so it holds that show's false and then the
    // true of the reload.
    EXPECT_EQ(loadedEvents, (std::vector<bool>{false, true})) << "the next load says true again";
    // All three shows count, also the two that earned no reward: the counter follows impressions,
    // not rewards.
    EXPECT_EQ(_rig.Stored("CasSettings_rewardedAdAmount"), 3);
}

// Guards the state kept for the ad on screen. If a refused request overwrote it, closing would
// call the second pair of callbacks and later revenue would name the wrong source.
TEST_F(CasServiceTest, ARefusedRewardedRequestKeepsTheCallbacksAndSourceOfTheOneShowing) {
    _rig.settings.SendAdRevenueToAppMetrica = true;
    ICasService& cas = _rig.Boot();
    // The banner is awaited here too, so that ShowBannerAd further down makes its impression at
    // once, with no frame stepped in between.
    ASSERT_TRUE(_rig.StepUntil([&] { return cas.RewardedAdIsReady() && cas.BannerAdIsReady(); }));
    Lines calls;
    cas.ShowRewardedAd([&] { calls.push_back("first completed"); },
                       [&] { calls.push_back("first closed"); }, "AddDroneAdsBtn");
    _rig.console.Clear();
    cas.ShowRewardedAd([&] { calls.push_back("second completed"); },
                       [&] { calls.push_back("second closed"); }, "Elsewhere");
    EXPECT_EQ(Errors(_rig.console), Lines{"Rewarded Ad are not ready"})
        << "one rewarded ad is on the screen";
    ASSERT_TRUE(_rig.Manager().CloseFullScreenAd());
    // No frame passed since the ad opened, so the reward was not earned and the closed callback is
    // the one that runs.
    EXPECT_EQ(calls, Lines{"first closed"});

    cas.ShowBannerAd();
    const auto revenue = AnalyticsLines("adRevenue");
    ASSERT_EQ(revenue.size(), 2u) << "the rewarded impression, then the banner's";
    EXPECT_EQ(revenue[1]["name"], "Banner");
    EXPECT_EQ(revenue[1]["payload"]["placementName"], "AddDroneAdsBtn")
        << "a banner impression carries the source of the last request that was taken";
}

TEST_F(CasServiceTest, AnInterstitialReportsOpenedThenLoadedAndKeepsTheNetworksInterval) {
    ICasService& cas = _rig.Boot();
    std::vector<bool> events;
    const engine::Subscription onLoaded =
        cas.OnInterstitialAdLoaded().Subscribe([&](bool loaded) { events.push_back(loaded); });
    // The predicate does the closing itself: CloseFullScreenAd is tried before each frame until it
    // answers true. The test network runs an interstitial for 0.5 s, so the first tries may be
    // refused.
    const auto closeWhenAllowed = [&] {
        return _rig.StepUntil([&] { return _rig.Manager().CloseFullScreenAd(); });
    };
    ASSERT_TRUE(_rig.StepUntil([&] { return cas.InterstitialAdIsReady(); }));
    cas.ShowInterstitialAd("EndMission");
    ASSERT_TRUE(closeWhenAllowed());
    ASSERT_TRUE(_rig.StepUntil([&] { return cas.InterstitialAdIsReady(); }));
    // True for the first load, false for the opening, true for the reload after closing.
    EXPECT_EQ(events, (std::vector<bool>{true, false, true}));

    _rig.console.Clear();
    cas.ShowInterstitialAd("LaunchStrikeDrone");
    // Only the 0.5 s of the ad and the 0.1 s reload have gone by, far less than the network's 30
    // s. The ad is loaded, so the interval alone holds it back, and the line is no error.
    EXPECT_EQ(Texts(_rig.console), Lines{"Interstitial Ad not due yet, source 'LaunchStrikeDrone'"})
        << "within the network's interval the interstitial is not asked for, so it cannot fail";
    EXPECT_TRUE(Errors(_rig.console).empty());
    EXPECT_FALSE(_rig.Manager().IsShowingFullScreen());
    EXPECT_EQ(events.size(), 3u) << "nothing opened";
    EXPECT_EQ(_rig.Stored("CasSettings_interstitialAdAmount"), 1);

    // 600 frames of 0.05 s make the full 30 s, on top of the frames already stepped for the
    // reload.
    Frames(_rig.app, 600);  // 30 seconds
    cas.ShowInterstitialAd("LaunchStrikeDrone");
    EXPECT_TRUE(_rig.Manager().IsShowingFullScreen()) << "the interval has passed";
    EXPECT_EQ(events.back(), false);
    EXPECT_EQ(_rig.Stored("CasSettings_interstitialAdAmount"), 2);
}

// Both formats are loaded first, so the open rewarded ad is what holds the interstitial back, not
// a missing load.
TEST_F(CasServiceTest, AnInterstitialIsNotAskedForWhileARewardedAdIsUp) {
    ICasService& cas = _rig.Boot();
    ASSERT_TRUE(
        _rig.StepUntil([&] { return cas.InterstitialAdIsReady() && cas.RewardedAdIsReady(); }));
    cas.ShowRewardedAd({}, {}, "AddDroneAdsBtn");
    ASSERT_TRUE(_rig.Manager().IsShowingFullScreen());
    _rig.console.Clear();
    cas.ShowInterstitialAd("LaunchStrikeDrone");
    EXPECT_TRUE(Errors(_rig.console).empty()) << "no 'already showing' refusal";
    EXPECT_EQ(_rig.Manager().ShowingFormat(), AdFormat::Rewarded);
}

// The service must remember a request made before the load and fulfil it when the banner arrives;
// the caller does not ask again.
TEST_F(CasServiceTest, ABannerAskedForBeforeItLoadedShowsOnceItLoadsWithoutAnError) {
    ICasService& cas = _rig.Boot();
    cas.ShowBannerAd();
    EXPECT_TRUE(Errors(_rig.console).empty()) << "a banner on its way is no fault";
    ASSERT_TRUE(_rig.StepUntil([&] { return cas.BannerAdIsReady(); }));
    EXPECT_TRUE(_rig.Banner().IsActive());
    EXPECT_TRUE(Errors(_rig.console).empty());
    // Searched rather than compared whole, because load lines of the other formats may stand
    // around it.
    const Lines lines = Texts(_rig.console);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Show banner Ad"), lines.end())
        << "shown the moment it loaded";
    // The result is not checked here, since the next line reports the actual count if the wait
    // runs out. Stopping at 1 also keeps the next refresh from raising it.
    _rig.StepUntil([&] { return _rig.Stored("CasSettings_bannerAdAmount") == 1; });
    EXPECT_EQ(_rig.Stored("CasSettings_bannerAdAmount"), 1) << "it reached the screen";

    _rig.console.Clear();
    cas.HideBannerAd();
    cas.ShowBannerAd();
    EXPECT_EQ(Texts(_rig.console), (Lines{"Hide banner Ad", "Show banner Ad"}));
}

TEST(CasService, ABannerThatCannotLoadIsReportedOnceHoweverOftenItIsAskedFor) {
    struct Case {
        const char* what;
        bool enabled;
        double fillRate;
    };
    // The two cases fail in different ways: one network has banners switched off, the other tries
    // to load but fills no request.
    for (const Case c : {Case{"switched off", false, 1.0}, Case{"never filled", true, 0.0}}) {
        engine::testing::TempDir data;
        engine::sdk::AdNetworkConfig network = FastAds();
        network.banner.enabled = c.enabled;
        network.banner.fillRate = c.fillRate;
        AdsRig rig(data.Path(), network);
        ICasService& cas = rig.Boot();
        for (int mission = 0; mission < 4; ++mission) {
            cas.ShowBannerAd();
            // 400 frames are 20 s, against a load time of 0.1 s and a retry delay of 1 s, so many
            // attempts fail within each mission. The console is not cleared between missions, so
            // one repeated error would break the check.
            Frames(rig.app, 400);  // loads and retries come and go
            cas.HideBannerAd();
        }
        EXPECT_EQ(Errors(rig.console), Lines{"Banner Ad are not ready"}) << c.what;
    }
}

// Each value gets its own engine and data directory, so neither the stored count nor the console
// lines of the first round reach the second.
TEST(CasService, ABannerShowsByItselfAfterItsLoadOnlyWithShowAfterLoad) {
    for (const bool showAfterLoad : {true, false}) {
        engine::testing::TempDir data;
        AdsRig rig(data.Path());
        rig.settings.ShowAfterLoad = showAfterLoad;
        ICasService& cas = rig.Boot();
        std::vector<bool> activeWhenRaised;
        // Records the banner's state at the moment of the event. A service that showed the banner
        // before raising it would leave true here.
        const engine::Subscription onLoaded = cas.OnBannerAdLoaded().Subscribe(
            [&] { activeWhenRaised.push_back(rig.Banner().IsActive()); });
        ASSERT_TRUE(rig.StepUntil([&] { return cas.BannerAdIsReady(); }));

        EXPECT_EQ(activeWhenRaised, std::vector<bool>{false})
            << "OnBannerAdLoaded comes first, before any show";
        EXPECT_EQ(rig.Banner().IsActive(), showAfterLoad);
        Lines expected{"Banner Ad 'Banner 320x50 at TopCenter' loaded"};
        if (showAfterLoad) {
            expected.push_back("Show banner Ad");
        }
        Lines bannerLines;
        for (const std::string& line : Texts(rig.console)) {
            // rfind with position 0 is a starts-with test. It drops the lines of the other
            // formats, which load in the same frames.
            if (line.rfind("Banner", 0) == 0 || line.rfind("Show banner", 0) == 0) {
                bannerLines.push_back(line);
            }
        }
        EXPECT_EQ(bannerLines, expected) << "ShowAfterLoad " << showAfterLoad;
        // The 0 without ShowAfterLoad is a written counter, as a missing key would read -1.
        EXPECT_EQ(rig.Stored("CasSettings_bannerAdAmount"), showAfterLoad ? 1 : 0)
            << "only a banner on screen makes an impression";
    }
}

TEST(CasService, TakesTheNetworksBannerSizeAndPositionOfTheSameName) {
    struct Case {
        CasBannerType type;
        CasBannerPosition position;
        AdSize size;
        AdPosition placed;
    };
    // The first three rows have a counterpart of the same name. ThinBanner and AdaptiveFullWidth
    // have none and fall back to AdSize::Banner, and an Undefined position falls back to
    // TopCenter.
    const Case cases[] = {
        {CasBannerType::Banner, CasBannerPosition::TopCenter, AdSize::Banner,
         AdPosition::TopCenter},
        {CasBannerType::AdaptiveBanner, CasBannerPosition::BottomLeft, AdSize::AdaptiveBanner,
         AdPosition::BottomLeft},
        {CasBannerType::MediumRectangle, CasBannerPosition::MiddleRight, AdSize::MediumRectangle,
         AdPosition::MiddleRight},
        {CasBannerType::ThinBanner, CasBannerPosition::Undefined, AdSize::Banner,
         AdPosition::TopCenter},
        {CasBannerType::AdaptiveFullWidth, CasBannerPosition::BottomCenter, AdSize::Banner,
         AdPosition::BottomCenter},
    };
    for (const Case& c : cases) {
        engine::testing::TempDir data;
        AdsRig rig(data.Path());
        rig.settings.BannerType = c.type;
        rig.settings.BannerPosition = c.position;
        ICasService& cas = rig.Boot();
        ASSERT_TRUE(rig.StepUntil([&] { return cas.BannerAdIsReady(); }));
        cas.ShowBannerAd();
        // Fetches the view by the expected size, so a service that chose another size leaves this
        // one inactive.
        const engine::sdk::BannerView& view = rig.Banner(c.size);
        EXPECT_TRUE(view.IsActive()) << engine::EnumToString(c.type) << ": the view shown";
        EXPECT_EQ(view.Position(), c.placed) << engine::EnumToString(c.position);
    }
}

TEST(CasService, EveryBannerImpressionIsCountedAndSentOnlyWithItsSwitch) {
    for (const bool send : {true, false}) {
        engine::testing::TempDir data;
        AdsRig rig(data.Path());
        rig.settings.SendBannerAdAmountToAppMetrica = send;
        ICasService& cas = rig.Boot();
        ASSERT_TRUE(rig.StepUntil([&] { return cas.BannerAdIsReady(); }));
        cas.ShowBannerAd();
        // The first impression comes with the show, the others with refreshes 1 s or 20 frames
        // apart. The wait ends at exactly 4, so the event list below has a known length.
        ASSERT_TRUE(rig.StepUntil([&] { return rig.Stored("CasSettings_bannerAdAmount") == 4; }))
            << "the shown strip takes a new creative every refresh";

        const Lines events = AnalyticsEvents();
        if (send) {
            ASSERT_EQ(events.size(), 4u);
            EXPECT_EQ(events.front(), R"(BannerAdData {"BannerAmount":1})");
            EXPECT_EQ(events.back(), R"(BannerAdData {"BannerAmount":4})")
                << "named after the record, payload the fresh count";
        } else {
            EXPECT_TRUE(events.empty()) << "stored, never sent";
        }
        EXPECT_TRUE(AnalyticsLines("adRevenue").empty()) << "revenue forwarding is off";
        EXPECT_EQ(rig.Stored("CasSettings_interstitialAdAmount"), 0);
    }
}

// Two engines run one after the other on the same data directory. The inner scope ends the first
// before the second starts and reads the preferences left behind.
TEST(CasService, ImpressionCountersSurviveARestartUnderTheirOwnKeys) {
    engine::testing::TempDir data;
    {
        AdsRig first(data.Path());
        first.settings.PrefsKey = "Ads";
        ICasService& cas = first.Boot();
        ASSERT_TRUE(first.StepUntil([&] { return cas.BannerAdIsReady(); }));
        cas.ShowBannerAd();
        // These waits must stay below the 1 s banner refresh, or the banner count would pass the 1
        // expected below. Loads take 0.1 s, which leaves room.
        ASSERT_TRUE(first.StepUntil([&] { return cas.RewardedAdIsReady(); }));
        cas.ShowRewardedAd(nullptr, nullptr, "AddDroneAdsBtn");
        // Frees the screen for the interstitial, which the service does not ask for while a
        // rewarded ad is up.
        ASSERT_TRUE(first.Manager().CloseFullScreenAd());
        ASSERT_TRUE(first.StepUntil([&] { return cas.InterstitialAdIsReady(); }));
        cas.ShowInterstitialAd("EndMission");
        EXPECT_EQ(first.Stored("Ads_bannerAdAmount"), 1) << "prefix and suffix, no separator";
        EXPECT_EQ(first.Stored("Ads_rewardedAdAmount"), 1);
        EXPECT_EQ(first.Stored("Ads_interstitialAdAmount"), 1);

        first.container.Destroy();
        first.Manager().CloseFullScreenAd();
        // 60 frames are 3 s, three refresh periods. The ad manager is still running, so a
        // subscription left behind by Destroy would push the count past 1.
        Frames(first.app, 60);
        EXPECT_EQ(first.Stored("Ads_bannerAdAmount"), 1)
            << "after Destroy the service hears nothing: the refreshed strip is not counted";
    }
    AdsRig second(data.Path());
    second.settings.PrefsKey = "Ads";
    second.settings.SendBannerAdAmountToAppMetrica = true;
    second.settings.SendRewardedAdAmountToAppMetrica = true;
    ICasService& cas = second.Boot();
    ASSERT_TRUE(second.StepUntil([&] { return cas.BannerAdIsReady() && cas.RewardedAdIsReady(); }));
    cas.ShowBannerAd();
    cas.ShowRewardedAd(nullptr, nullptr, "AddDroneAdsBtn");
    // Each counter was stored as 1 by the first run, so one new impression gives 2. The
    // interstitial is not shown this time and keeps its 1.
    EXPECT_EQ(AnalyticsEvents(), (Lines{R"(BannerAdData {"BannerAmount":2})",
                                        R"(RewardedAdData {"RewardedAmount":2})"}))
        << "the counts go on from the stored ones";
    EXPECT_EQ(second.Stored("Ads_interstitialAdAmount"), 1);
}

TEST_F(CasServiceTest, ForwardsEachImpressionsRevenueAndRefusesToCountAnUnknownFormat) {
    _rig.settings.SendAdRevenueToAppMetrica = true;
    _rig.settings.Currency = "EUR";
    ICasService& cas = _rig.Boot();
    ASSERT_TRUE(_rig.StepUntil([&] { return cas.InterstitialAdIsReady(); }));
    cas.ShowInterstitialAd("EndMission");

    auto revenue = AnalyticsLines("adRevenue");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0]["name"], "Interstitial");
    // ordered_json keeps keys in the order they were written, so comparing the dumped text pins
    // the order of the fields as well as their values. The source given to the show call arrives
    // as placementName.
    EXPECT_EQ(revenue[0]["payload"].dump(),
              R"({"revenue":0.0,"currency":"EUR","adType":"Interstitial","adNetwork":"house",)"
              R"("adUnitId":"test.Interstitial","adUnitName":null,"placementId":null,)"
              R"("placementName":"EndMission","precision":"Undisclosed","payload":{"Cpm":"0",)"
              R"("CreativeIdentifier":"first","ImpressionDepth":"1","LifetimeRevenue":"0"}})");

    _rig.console.Clear();
    engine::sdk::AdImpression appReturn;
    appReturn.format = AdFormat::AppReturn;
    appReturn.creativeId = "welcome-back";
    // Raises the manager's event directly instead of showing an ad, which feeds the service a
    // format that it has no counter for. Revenue and counting are separate steps: the first still
    // happens, the second ends in one error.
    _rig.Manager().OnAppReturnImpression.Raise(appReturn);
    revenue = AnalyticsLines("adRevenue");
    ASSERT_EQ(revenue.size(), 2u) << "its revenue still goes out";
    EXPECT_EQ(revenue[1]["payload"]["adType"], "Other") << "the sink has no app-return type";
    EXPECT_EQ(Errors(_rig.console), Lines{"Unknown type 'AppReturn' in enum 'AdFormat'"});
    // The counters keep their earlier values, with the 1 coming from the interstitial above.
    EXPECT_EQ(_rig.Stored("CasSettings_bannerAdAmount"), 0);
    EXPECT_EQ(_rig.Stored("CasSettings_interstitialAdAmount"), 1);
    EXPECT_EQ(_rig.Stored("CasSettings_rewardedAdAmount"), 0);
}

// The check reports the bad setting but does not stop the set-up, so a banner still loads
// afterwards.
TEST_F(CasServiceTest, AnEmptyCurrencyIsReportedBySettingsCheckAlone) {
    _rig.settings.Currency = "";
    _rig.Boot();
    EXPECT_EQ(Errors(_rig.console),
              Lines{"'Currency' cannot be null or empty. Correct the settings file "
                    "'Norix/CasSettings'"});
    EXPECT_NE(_rig.cas, nullptr);
    EXPECT_TRUE(_rig.StepUntil([&] { return _rig.cas->BannerAdIsReady(); }))
        << "the set-up went on";
}

}  // namespace
}  // namespace norix::sdktest
