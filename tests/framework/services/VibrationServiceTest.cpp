// Vibration: the durations handed to Android's vibrator, the desktop's log lines, and the
// stored switch that turns everything off.
#include "framework/services/VibrationService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/framework/services/ServicesTestContainer.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::servicestest {
namespace {

using Calls = std::vector<std::string>;

// The Android vibrator as the bridge would reach it: records the calls.
class RecordingVibrator final : public IVibrator {
public:
    explicit RecordingVibrator(Calls& calls) : _calls(calls) {}
    // Only the arguments reach the record, as text such as "vibrate 250", so one list keeps the
    // order of both kinds of call.
    void Vibrate(std::int64_t milliseconds) override {
        _calls.push_back("vibrate " + std::to_string(milliseconds));
    }
    void Cancel() override { _calls.push_back("cancel"); }

private:
    // Held by reference because the service owns the vibrator behind a unique_ptr; the test reads
    // the calls from its own list instead.
    Calls& _calls;
};

class VibrationServiceTest : public ::testing::Test {
protected:
    // Builds a new service for each call. The old container goes first, so two services never
    // write to the record side by side, and a reference from an earlier Start is dead after the
    // next one.
    IVibrationService& Start(PlatformInfo platform) {
        _container.reset();
        _container = std::make_unique<ServicesTestContainer>(*_engine);
        // The service gets a factory, not a vibrator. Every vibrator it makes writes to the same
        // fixture list, so the calls can be read whichever instance took them.
        auto& service = _container->Add<IVibrationService>(std::make_unique<VibrationService>(
            platform, [this] { return std::make_unique<RecordingVibrator>(_calls); }));
        _container->Setup();
        // Drops whatever the set-up logged, so the tests can compare the whole console with the
        // lines of their own calls.
        _console.Clear();
        return service;
    }

    testing::FrameworkTestEngine _engine;
    engine::testing::ConsoleCapture _console;
    std::unique_ptr<ServicesTestContainer> _container;
    Calls _calls;
};

TEST_F(VibrationServiceTest, OnAndroidEachStrengthVibratesForItsDuration) {
    IVibrationService& vibration = Start({"Android", true});
    vibration.Vibrate(VibrationType::Medium);
    vibration.Vibrate(VibrationType::VerySoft);
    vibration.Vibrate(VibrationType::VeryHard);
    vibration.Cancel();
    EXPECT_EQ(_calls, (Calls{"vibrate 250", "vibrate 50", "vibrate 0", "cancel"}))
        << "a strength the settings lack vibrates for 0 ms";
    EXPECT_EQ(Texts(_console),
              (std::vector<std::string>{"Start vibration 'Medium' on platform 'Android'",
                                        "Start vibration 'VerySoft' on platform 'Android'",
                                        "Start vibration 'VeryHard' on platform 'Android'",
                                        "Cancel vibration on platform 'Android'"}));
}

TEST_F(VibrationServiceTest, OnADesktopItOnlyLogsWithThePlatformName) {
    IVibrationService& vibration = Start({"Linux", false});
    vibration.Vibrate(VibrationType::Hard);
    vibration.Cancel();
    // Start passes the same factory here as on Android, so the empty record follows from the
    // platform values alone.
    EXPECT_TRUE(_calls.empty()) << "no vibrator is opened off Android";
    EXPECT_EQ(Texts(_console),
              (std::vector<std::string>{"Start vibration 'Hard' on platform 'Linux'",
                                        "Cancel vibration on platform 'Linux'"}));
}

TEST_F(VibrationServiceTest, TheStoredSwitchOffSilencesVibrateAndCancel) {
    EXPECT_FALSE(_engine->Prefs().HasKey("VibrationSettings"));
    Start({"Android", true});
    // The fallback -1 differs from both switch values, so a missing key cannot pass for a stored
    // 1.
    EXPECT_EQ(_engine->Prefs().GetInt("VibrationSettings", -1), 1) << "the default is stored";
    // Changed between two starts: the case covered is a service that begins with 0 already stored,
    // not a change under a running one.
    _engine->Prefs().SetInt("VibrationSettings", 0);
    IVibrationService& vibration = Start({"Android", true});
    vibration.Vibrate(VibrationType::Hard);
    vibration.Cancel();
    EXPECT_TRUE(_calls.empty());
    EXPECT_TRUE(_console.Lines().empty());
}

}  // namespace
}  // namespace norix::servicestest
