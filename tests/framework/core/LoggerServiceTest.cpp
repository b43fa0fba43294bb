/*
 * Checks how a level, a message and a clock reading become one console line, and where the
 * logger's settings come from. Most tests pass settings and a fake clock to the constructor, write
 * through the logger and compare the text and kind that a ConsoleCapture collected. The capture
 * has to exist before the logger or container does anything worth checking, since even
 * construction and registration can write lines. The last test leaves the settings out, so the
 * logger loads them from the running engine's assets instead.
 */
#include "framework/core/LoggerService.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "framework/core/Service.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"
#include "tests/support/TempDir.h"

namespace norix::coretest {
namespace {

using engine::LogKind;

struct Stamps {
    bool date;
    bool time;
    bool millisecond;

    // The caller owns the result. Tests keep it in a local declared before the logger, so the
    // settings are destroyed after the logger that was built from them.
    std::unique_ptr<LoggerSettings> Settings() const {
        auto settings = std::make_unique<LoggerSettings>();
        settings->Date = date;
        settings->Time = time;
        settings->Millisecond = millisecond;
        return settings;
    }
};

// Takes month, day, year, in the order the log prints them, while LocalDateTime starts with the
// year. All arguments are ints, so a swapped pair would compile without complaint: At(3, 7, 2026,
// ...) is 7 March and prints as 3/7/2026.
LocalDateTime At(int month, int day, int year, int hour, int minute, int second, int ms) {
    return LocalDateTime{year, month, day, hour, minute, second, ms};
}

// Maps the level value to the logger's method of that name, so that a table row can choose the
// call. There is no default branch: a value outside the six levels writes nothing.
void Write(LoggerService& logger, LogType level, const LogText& msg) {
    switch (level) {
        case LogType::Info:
            return logger.Info(msg);
        case LogType::Verbose:
            return logger.Verbose(msg);
        case LogType::Debug:
            return logger.Debug(msg);
        case LogType::Warning:
            return logger.Warning(msg);
        case LogType::Error:
            return logger.Error(msg);
        case LogType::Critical:
            return logger.Critical(msg);
    }
}

TEST(LoggerService, BuildsTheLineFromTheSwitchedOnStampsAndTheLevel) {
    struct Case {
        Stamps stamps;
        LocalDateTime now;
        LogType level;
        LogText msg;
        std::string line;
        LogKind kind;
    };
    const LocalDateTime afternoon = At(3, 7, 2026, 14, 5, 9, 7);
    // Clock parts are padded to two digits, but the date and the milliseconds are not: 7 ms gives
    // ".7" and 45 ms gives ".45". Milliseconds hang on the time stamp, so with Time off and
    // Millisecond on the line is just "[Warning] x". An empty optional message leaves the prefix
    // with its trailing space. Critical shares the Error kind, and Verbose and Debug share Log
    // with Info.
    const std::vector<Case> cases = {
        {Stamps{false, true, true}, afternoon, LogType::Debug, "x", "[14:05:09.7] [Debug] x",
         LogKind::Log},
        {Stamps{false, true, true}, At(3, 7, 2026, 14, 5, 9, 45), LogType::Info, "x",
         "[14:05:09.45] [Info] x", LogKind::Log},
        {Stamps{false, true, true}, At(3, 7, 2026, 4, 0, 0, 0), LogType::Info, "x",
         "[04:00:00.0] [Info] x", LogKind::Log},
        {Stamps{false, true, true}, At(3, 7, 2026, 23, 59, 59, 999), LogType::Info, "x",
         "[23:59:59.999] [Info] x", LogKind::Log},
        {Stamps{true, true, true}, afternoon, LogType::Info, "x",
         "[3/7/2026] [14:05:09.7] [Info] x", LogKind::Log},
        {Stamps{true, false, false}, At(12, 25, 2026, 1, 2, 3, 4), LogType::Info, "x",
         "[12/25/2026] [Info] x", LogKind::Log},
        {Stamps{false, true, false}, afternoon, LogType::Info, "x", "[14:05:09] [Info] x",
         LogKind::Log},
        {Stamps{false, false, true}, afternoon, LogType::Warning, "x", "[Warning] x",
         LogKind::Warning},
        {Stamps{false, false, false}, afternoon, LogType::Info, "x", "[Info] x", LogKind::Log},
        {Stamps{false, false, false}, afternoon, LogType::Verbose, "x", "[Verbose] x",
         LogKind::Log},
        {Stamps{false, false, false}, afternoon, LogType::Error, "x", "[Error] x", LogKind::Error},
        {Stamps{false, false, false}, afternoon, LogType::Critical, "x", "[Critical] x",
         LogKind::Error},
        {Stamps{false, false, false}, afternoon, LogType::Info, std::nullopt, "[Info] ",
         LogKind::Log},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps earlier lines out, so exactly one line is expected and
        // index 0 is the one just written.
        engine::testing::ConsoleCapture console;
        const auto settings = c.stamps.Settings();
        // The clock holds its own copy of the row's time and returns it on every reading, so the
        // result doesn't depend on the real time.
        LoggerService logger(*settings, [now = c.now] { return now; });
        Write(logger, c.level, c.msg);
        ASSERT_EQ(console.Lines().size(), 1u) << c.line;
        EXPECT_EQ(console.Lines()[0].text, c.line);
        EXPECT_EQ(console.Lines()[0].kind, c.kind) << c.line;
    }
}

TEST(LoggerService, ReadsTheClockOncePerLineSoTheStampsAgree) {
    // Each reading is a millisecond later; across midnight two readings would disagree.
    std::vector<LocalDateTime> readings = {At(12, 31, 2025, 23, 59, 59, 999),
                                           At(1, 1, 2026, 0, 0, 0, 0)};
    int reads = 0;
    const auto settings = Stamps{true, true, true}.Settings();
    engine::testing::ConsoleCapture console;
    // Line one gets reading 0 and line two reading 1. If a line read the clock twice, the first
    // would pair 12/31/2025 with 00:00:00.0 and the count would end at 4. The modulo keeps extra
    // readings inside the vector, so such a change fails on the checks and not on a bad index.
    LoggerService logger(*settings,
                         [&] { return readings[static_cast<std::size_t>(reads++ % 2)]; });

    logger.Info("first");
    logger.Error("second");

    EXPECT_EQ(reads, 2) << "one reading per line";
    ASSERT_EQ(console.Lines().size(), 2u);
    EXPECT_EQ(console.Lines()[0].text, "[12/31/2025] [23:59:59.999] [Info] first");
    EXPECT_EQ(console.Lines()[1].text, "[1/1/2026] [00:00:00.0] [Error] second");
}

TEST(LoggerService, TheContainersFirstLineCarriesTheLoggersPrefix) {
    engine::MainThread::BindToCurrentThread();
    NorixSettings master;
    master.Debug = true;
    // Untouched settings show the defaults: time and milliseconds on, date off, as the expected
    // prefix "[14:05:09.7]" confirms.
    const LoggerSettings defaults;
    engine::testing::ConsoleCapture console;
    Service container(master);
    container.RegisterSingle<ILoggerService>(
        std::make_unique<LoggerService>(defaults, [] { return At(3, 7, 2026, 14, 5, 9, 7); }),
        ServiceType::Project);
    // The line announcing the logger is already formatted by that logger, so the container must
    // have it in place before it reports the registration.
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].text,
              "[14:05:09.7] [Debug] Project service 'LoggerService' registered. Count services: 1");
}

TEST(LoggerService, LoadsItsSettingsAssetAndReportsAMissingOne) {
    {
        // The inner block ends this engine before the second one below is created.
        testing::FrameworkTestEngine engine;  // its asset switches every stamp off
        engine::testing::ConsoleCapture console;
        // With only a clock given, the logger has to find its settings through the engine, so the
        // engine must be constructed first.
        LoggerService logger([] { return At(3, 7, 2026, 14, 5, 9, 7); });
        logger.Warning("x");
        ASSERT_EQ(console.Lines().size(), 1u);
        EXPECT_EQ(console.Lines()[0].text, "[Warning] x");
    }
    // Declared before the engine, so the empty asset directory is removed only after the engine
    // using it is gone.
    engine::testing::TempDir emptyAssets;
    testing::FrameworkTestEngine engine(emptyAssets.Path());
    engine::testing::ConsoleCapture console;
    LoggerService logger([] { return At(3, 7, 2026, 14, 5, 9, 7); });
    // The constructor alone writes this line, before any logging call. It is plain console text at
    // Error kind, without stamp or level prefix.
    ASSERT_EQ(console.Lines().size(), 1u);
    EXPECT_EQ(console.Lines()[0].text,
              "Resource file 'Assets/Resources/Norix/LoggerSettings' not found. Select "
              "'Assets/Resources/NorixSettings', enter checkbox on the service you need and click "
              "'Resolve'");
    EXPECT_EQ(console.Lines()[0].kind, LogKind::Error);
    logger.Info("x");
    EXPECT_EQ(console.Lines().back().text, "[14:05:09.7] [Info] x")
        << "without its asset the logger keeps the default stamps";
}

}  // namespace
}  // namespace norix::coretest
