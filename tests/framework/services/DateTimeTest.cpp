// Durations as text (with units left out, and with localized labels), the time left until a
// moment, the label keys, and date arithmetic in Unix seconds.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "framework/services/DateTimeExtensions.h"
#include "framework/services/DateTimeService.h"
#include "framework/services/LocalizationService.h"
#include "tests/framework/services/ServicesTestContainer.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::servicestest {
namespace {

using Units = std::vector<FormatTime>;

// 2025-12-31 21:59:59.750 UTC, shown at +03:00.
constexpr std::int64_t kNowMs = 1767218399750;
// Durations, date moves and the time left are checked against one frozen moment, which the service
// receives as its clock in place of the real one. The extension functions for plain durations and
// date moves are called directly, with no container. Label keys, the time left and labelled
// durations use the fixture, which registers the localization and date services together and
// starts in Russian. Expected values can therefore be written as constants.
DateTimeOffset FixedNow() {
    return DateTimeOffset{kNowMs, 180};
}

// Given to the localization service as its device language, so the fixture starts in Russian until
// a test switches it.
LanguageId Russian() {
    return LanguageId::Russian;
}

TEST(DateTimeExtensions, DurationsFoldLeftOutUnitsIntoTheNextShownOne) {
    struct Case {
        std::int64_t time;
        Units exceptions;
        const char* expected;
    };
    // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second. The first shown part has no padding
    // and later ones have at least two digits. A part that follows a left-out unit counts the
    // whole time, not the remainder: without hours the minutes are 90060 / 60 = 1501, although the
    // day is shown too. Negative times count as zero, and leaving out all four units gives empty
    // text.
    const Case cases[] = {
        {90061, {}, "1:01:01:01"},
        {-5, {}, "0:00:00:00"},
        {0, {}, "0:00:00:00"},
        {3725, {FormatTime::Days}, "1:02:05"},
        {3725, {FormatTime::Days, FormatTime::Hours}, "62:05"},
        {3725, {FormatTime::Days, FormatTime::Hours, FormatTime::Minutes}, "3725"},
        {90061, {FormatTime::Hours}, "1:1501:01"},
        {90061, {FormatTime::Seconds}, "1:01:01"},
        {90061, {FormatTime::Minutes}, "1:01:90061"},
        {86399 * 400, {FormatTime::Days}, "9599:53:20"},
        {90061,
         {FormatTime::Days, FormatTime::Hours, FormatTime::Minutes, FormatTime::Seconds},
         ""},
        {std::numeric_limits<std::int64_t>::max(), {}, "106751991167300:15:30:07"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeExtensions::ToTimeFormat(c.time, c.exceptions), c.expected) << c.time;
    }
}

TEST(DateTimeExtensions, MovingADateGivesWholeUnixSecondsRoundedDown) {
    const DateTimeOffset now = FixedNow();
    // The 750 milliseconds are dropped, and the offset of 180 minutes does not shift Unix time.
    EXPECT_EQ(now.ToUnixTimeSeconds(), 1767218399);
    EXPECT_EQ(DateTimeExtensions::AddSecondsToUnixTime(now, 1), 1767218400);
    EXPECT_EQ(DateTimeExtensions::AddMinutesToUnixTime(now, 2), 1767218519);
    EXPECT_EQ(DateTimeExtensions::AddHoursToUnixTime(now, -1), 1767214799);
    EXPECT_EQ(DateTimeExtensions::AddDaysToUnixTime(now, 1), 1767304799);
    // One millisecond before the epoch belongs to second -1; plain integer division would cut it
    // to 0.
    EXPECT_EQ(DateTimeExtensions::AddDaysToUnixTime(DateTimeOffset{-1, 0}, 0), -1)
        << "before the epoch it still rounds down";
    // This many days does not fit into 64-bit milliseconds, so the moment is held at the largest
    // value, and dividing by 1000 gives the seconds.
    EXPECT_EQ(DateTimeExtensions::AddDaysToUnixTime(now, std::numeric_limits<std::int64_t>::max()),
              std::numeric_limits<std::int64_t>::max() / 1000)
        << "a move past the end stops there";
}

TEST(DateTimeOffset, TextIsTheLocalWallClockWithItsOffset) {
    // Adding three hours to 21:59:59 UTC crosses midnight and the year, which shows that the date
    // is shifted along with the time.
    EXPECT_EQ(FixedNow().ToString(), "01/01/2026 00:59:59 +03:00");
    // The offset is in minutes: -330 is five and a half hours back, which lands on the previous
    // day.
    EXPECT_EQ((DateTimeOffset{0, -330}).ToString(), "12/31/1969 18:30:00 -05:30");
}

class DateTimeServiceTest : public ::testing::Test {
protected:
    DateTimeServiceTest() {
        _container.Add<ILocalizationService>(std::make_unique<LocalizationService>(&Russian));
        _dateTime = &_container.Add<IDateTimeService>(std::make_unique<DateTimeService>(&FixedNow));
        _container.Setup();
    }

    testing::FrameworkTestEngine _engine;
    engine::testing::ConsoleCapture _console;
    // Must stay below _engine: members are built in order of declaration, and this initializer
    // already uses the engine.
    ServicesTestContainer _container{*_engine};
    IDateTimeService* _dateTime = nullptr;
};

TEST_F(DateTimeServiceTest, TheClockIsReadAsUnixSecondsAndTheTimeLeftNeverGoesNegative) {
    EXPECT_EQ(_dateTime->GetNowUnixTime(), 1767218399);
    EXPECT_TRUE(_console.Contains("DateTimeOffset now unix time '1767218399'"));
    EXPECT_EQ(_dateTime->GetNow().UnixMilliseconds, kNowMs);
    EXPECT_TRUE(_console.Contains("DateTimeOffset now '01/01/2026 00:59:59 +03:00'"));
    EXPECT_EQ(_dateTime->GetTimeLeft(1767218399 + 90), 90);
    EXPECT_EQ(_dateTime->GetTimeLeft(1767218399), 0);
    EXPECT_EQ(_dateTime->GetTimeLeft(1000), 0) << "a moment in the past";
    // Subtracting the clock from the lowest 64-bit value would overflow, so the result must not
    // depend on that difference being representable.
    EXPECT_EQ(_dateTime->GetTimeLeft(std::numeric_limits<std::int64_t>::min()), 0);
}

TEST_F(DateTimeServiceTest, LabelKeysComeFromTheChosenSet) {
    EXPECT_EQ(_dateTime->GetFormatLocalization(FormatTime::Hours, FormatLocalization::Average),
              "Hhh");
    EXPECT_EQ(_dateTime->GetFormatLocalization(FormatTime::Seconds, FormatLocalization::Short),
              "Ss");
    // 7 is not one of the label sets used here; the cast checks the fallback for an unexpected
    // value.
    EXPECT_EQ(
        _dateTime->GetFormatLocalization(FormatTime::Days, static_cast<FormatLocalization>(7)),
        "Dd")
        << "anything but Average reads the short set";
}

TEST_F(DateTimeServiceTest, LocalizedDurationsPutTheTranslatedLabelAfterEachPart) {
    // The Russian test file lacks the label keys: they show quoted, as every missing key does.
    EXPECT_EQ(DateTimeExtensions::ToTimeFormatLocalization(90061, FormatLocalization::Short),
              "1'Dd' 01'Hh' 01'Mm' 01'Ss'");
    auto& localization = *_container.Container().GetSingle<ILocalizationService>();
    localization.SetLanguage(LanguageId::English);
    struct Case {
        std::int64_t time;
        FormatLocalization labels;
        Units exceptions;
        const char* expected;
    };
    // The split and padding match the unlabelled form, with a blank after each part but the
    // seconds. Leaving the seconds out therefore keeps a blank at the end, as in "0d 01h 02m ".
    const Case cases[] = {
        {90061, FormatLocalization::Short, {}, "1d 01h 01m 01s"},
        {90061, FormatLocalization::Average, {}, "1day 01hr 01min 01sec"},
        {3725, FormatLocalization::Short, {FormatTime::Days}, "1h 02m 05s"},
        {3725, FormatLocalization::Short, {FormatTime::Seconds}, "0d 01h 02m "},
        {-5, FormatLocalization::Average, {FormatTime::Days, FormatTime::Hours}, "0min 00sec"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DateTimeExtensions::ToTimeFormatLocalization(c.time, c.labels, c.exceptions),
                  c.expected)
            << c.time;
    }
}

}  // namespace
}  // namespace norix::servicestest
