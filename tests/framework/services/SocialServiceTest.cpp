// The rate-us rule across a restart, the feedback mail address and its escaping, and the
// addresses handed to the system's opener.
#include "framework/services/SocialService.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "framework/services/UrlExtensions.h"
#include "tests/framework/services/ServicesTestContainer.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"
#include "tests/support/TempDir.h"

namespace norix::servicestest {
namespace {

// Covers mail address building, the rules for offering the rate-us prompt, and what reaches the
// system's opener. The opener is replaced by a small script that logs its argument, so real
// processes run but no mail client or browser starts. The prompt tests imitate a restart by
// rebuilding the service container on the same engine, which keeps the stored preferences and
// loses whatever the service held in memory.
TEST(UrlExtensions, TheMailAddressEscapesSubjectAndBodyButNotTheRecipient) {
    struct Case {
        const char* recipient;
        const char* subject;
        const char* body;
        const char* expected;
    };
    // Letters, digits and the marks - _ . ~ stay as they are, and other bytes become a percent
    // sign with two hex digits. Cyrillic is escaped per UTF-8 byte, so О becomes %D0%9E. The plus
    // sign in the recipient remains.
    const Case cases[] = {
        {"pilot@example.com", "Game Name Feedback", "",
         "mailto:pilot@example.com?subject=Game%20Name%20Feedback&body="},
        {"a+b@example.com", "Q&A?", "x=1&y=2",
         "mailto:a+b@example.com?subject=Q%26A%3F&body=x%3D1%26y%3D2"},
        {"pilot@example.com", "Отзыв", "line\nbreak",
         "mailto:pilot@example.com?subject=%D0%9E%D1%82%D0%B7%D1%8B%D0%B2&body=line%0Abreak"},
        {"pilot@example.com", "keep-these_.~ AZaz09", "100% #1 /path",
         "mailto:pilot@example.com?subject=keep-these_.~%20AZaz09&body=100%25%20%231%20%2Fpath"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlExtensions::MailAddress(c.recipient, c.subject, c.body), c.expected);
    }
}

// An opener program that writes the address it was given into a file, as a mail client or
// browser would receive it.
class RecordingOpener {
public:
    RecordingOpener() {
        const auto script = _dir / "opener.sh";
        // Appends, so two openings leave two lines. The temporary stream closes at the end of the
        // statement, which leaves the script complete before anything can run it.
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << Log().string() << "'\n";
        // The system refuses to start the script without the execute permission.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        engine::SetOpenerProgram(script);
    }
    // Clears the replacement so that later tests don't point at a script in a deleted directory.
    // This body runs before the directory member is destroyed.
    ~RecordingOpener() { engine::SetOpenerProgram({}); }

    std::vector<std::string> Opened() const {
        // The programs run as separate processes, so the log is complete only after they have
        // ended. The wait gives up after ten seconds and fails the test.
        EXPECT_TRUE(engine::WaitForOpenedPrograms(std::chrono::seconds(10)));
        std::vector<std::string> lines;
        std::ifstream log(Log());
        for (std::string line; std::getline(log, line);) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    std::filesystem::path Log() const { return _dir / "opened.txt"; }

    engine::testing::TempDir _dir;
};

class SocialServiceTest : public ::testing::Test {
protected:
    // Acts as an application restart. The old container is destroyed before the new one is built,
    // so a reference returned earlier is dead after the next call.
    SocialService& Start() {
        _container.reset();
        _container = std::make_unique<ServicesTestContainer>(*_engine);
        auto& service = _container->Add<ISocialService>(std::make_unique<SocialService>());
        _container->Setup();
        return service;
    }

    testing::FrameworkTestEngine _engine;
    engine::testing::ConsoleCapture _console;
    std::unique_ptr<ServicesTestContainer> _container;
};

TEST_F(SocialServiceTest, ThePromptIsOfferedUntilHandledForTheRunOrForGood) {
    SocialService& fresh = Start();
    EXPECT_TRUE(fresh.TryOpen());
    fresh.SetOpenByThisSession();
    EXPECT_FALSE(fresh.TryOpen()) << "handled in this run";
    // The mark for this run lives in the service object, so a new one no longer has it.
    EXPECT_TRUE(Start().TryOpen()) << "a new run offers it again";

    Start().SetOpenByThisUser();
    // The default of -1 tells a missing key apart from a stored value.
    EXPECT_EQ(_engine->Prefs().GetInt("SocialSettings_isOpenedByThisUser", -1), 1);
    EXPECT_FALSE(Start().TryOpen()) << "handled for good";
    EXPECT_TRUE(Start().GetSocialData().empty()) << "no cards without entries";
}

TEST_F(SocialServiceTest, MailAndStoreOpenTheirAddressesThroughTheSystem) {
    // Installed before the service opens anything, so both addresses go to the script.
    RecordingOpener opener;
    SocialService& social = Start();
    social.OpenMail();
    social.OpenStore();
    // The two opener processes run side by side, so their lines may land in either order.
    std::vector<std::string> opened = opener.Opened();
    std::sort(opened.begin(), opened.end());
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://play.google.com/store/apps/details?id=",
                          "mailto:pilot@example.com?subject=Game%20Name%20Feedback&body="}));
    EXPECT_TRUE(_console.Contains("Open mail"));
    EXPECT_TRUE(_console.Contains("Open google play"));
}

}  // namespace
}  // namespace norix::servicestest
