// The six logging calls of NetNorix and MonoNorix: console fallback, switches, and the lazy
// logger lookup.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "framework/core/LoggerService.h"
#include "framework/core/MonoNorix.h"
#include "framework/core/NetNorix.h"
#include "framework/core/Service.h"
#include "tests/framework/core/RecordingService.h"
#include "tests/support/ConsoleCapture.h"

namespace norix::coretest {
namespace {

using engine::LogKind;

// The using declarations make the inherited logging calls public here, so the free Log function
// below can reach them even if the base keeps them protected.
class NetProbe : public NetNorix {
public:
    using NetNorix::Critical;
    using NetNorix::Debug;
    using NetNorix::Error;
    using NetNorix::Info;
    using NetNorix::Verbose;
    using NetNorix::Warning;
};

class MonoProbe : public MonoNorix {
public:
    using MonoNorix::Critical;
    using MonoNorix::Debug;
    using MonoNorix::Error;
    using MonoNorix::Info;
    using MonoNorix::Verbose;
    using MonoNorix::Warning;
};

// Being a template, it drives both probes with the same code although it asks for no common base.
// The switch argument is passed on unchanged, so the probe itself decides whether to write.
template <class Probe>
void Log(Probe& probe, LogType level, const LogText& msg, bool on = true) {
    switch (level) {
        case LogType::Info:
            return probe.Info(msg, on);
        case LogType::Verbose:
            return probe.Verbose(msg, on);
        case LogType::Debug:
            return probe.Debug(msg, on);
        case LogType::Warning:
            return probe.Warning(msg, on);
        case LogType::Error:
            return probe.Error(msg, on);
        case LogType::Critical:
            return probe.Critical(msg, on);
    }
}

struct LevelCase {
    LogType level;
    LogKind kind;
    std::string loggerLine;
};
// Six levels fall into three console kinds. Without a logger only the kind tells levels apart, so
// Info, Verbose and Debug look the same there; loggerLine also labels failures.
const std::vector<LevelCase> kLevels = {
    {LogType::Info, LogKind::Log, "[Info] x"},
    {LogType::Verbose, LogKind::Log, "[Verbose] x"},
    {LogType::Debug, LogKind::Log, "[Debug] x"},
    {LogType::Warning, LogKind::Warning, "[Warning] x"},
    {LogType::Error, LogKind::Error, "[Error] x"},
    {LogType::Critical, LogKind::Error, "[Critical] x"},
};

template <class Probe>
class NorixLoggingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::MainThread::BindToCurrentThread();
        // Time is the only stamp that needs switching off: the date is off by default, and
        // milliseconds appear only next to the time.
        plain.Time = false;
    }

    // A container holding a logger without stamps, so lines read "[Level] message".
    std::unique_ptr<Service> ContainerWithLogger() {
        // The caller owns the container, and with it the logger's lifetime. The clock returns an
        // empty date and time because no stamp ever shows it.
        auto container = std::make_unique<Service>(master);
        container->RegisterSingle<ILoggerService>(
            std::make_unique<LoggerService>(plain, [] { return LocalDateTime{}; }),
            ServiceType::Project);
        return container;
    }

    // These settings are members, so they outlive a container held as a local in a test body. The
    // master settings stay at their defaults, under which registering a service writes no line;
    // the tests that count lines over the whole run rely on that.
    NorixSettings master;
    LoggerSettings plain;
    Probe probe;
    engine::testing::ConsoleCapture console;
};

using Probes = ::testing::Types<NetProbe, MonoProbe>;
// Every test below runs twice, once for each probe type. The fixture is a template, so its members
// have to be reached through this->.
TYPED_TEST_SUITE(NorixLoggingTest, Probes);

TYPED_TEST(NorixLoggingTest, WithoutALoggerEachLevelWritesTheBareMessageAtItsSeverity) {
    for (const LevelCase& c : kLevels) {
        // Dropping the previous level's line keeps the count at one and index 0 on the current
        // level.
        this->console.Clear();
        Log(this->probe, c.level, "x");
        ASSERT_EQ(this->console.Lines().size(), 1u) << c.loggerLine;
        EXPECT_EQ(this->console.Lines()[0].text, "x");
        EXPECT_EQ(this->console.Lines()[0].kind, c.kind) << c.loggerLine;
    }
}

TYPED_TEST(NorixLoggingTest, WithALoggerEachLevelGoesToTheLoggersOperationOfThatLevel) {
    // The container is never handed to the probe, which finds the logger by itself. The local
    // looks unused but must stay alive through the loop, or the probe would fall back to bare
    // messages.
    const auto container = this->ContainerWithLogger();
    for (const LevelCase& c : kLevels) {
        this->console.Clear();
        Log(this->probe, c.level, "x");
        ASSERT_EQ(this->console.Lines().size(), 1u) << c.loggerLine;
        EXPECT_EQ(this->console.Lines()[0].text, c.loggerLine);
        EXPECT_EQ(this->console.Lines()[0].kind, c.kind) << c.loggerLine;
    }
}

TYPED_TEST(NorixLoggingTest, AFalseSwitchWritesNothingAnywhere) {
    // Runs once without a logger and once with one, because the switch has to silence both the
    // console fallback and the logger.
    for (const LevelCase& c : kLevels) {
        Log(this->probe, c.level, "x", false);
    }
    const auto container = this->ContainerWithLogger();
    for (const LevelCase& c : kLevels) {
        Log(this->probe, c.level, "x", false);
    }
    EXPECT_TRUE(this->console.Lines().empty());
}

TYPED_TEST(NorixLoggingTest, TheLoggerIsFoundOnceItExistsAndForgottenOnceItIsGone) {
    this->probe.Error("before");
    // The earlier call found no logger. That miss must not be remembered, or "during" would come
    // out without its prefix.
    auto container = this->ContainerWithLogger();
    this->probe.Error("during");
    // Destroys the logger that the probe has just used. The next call has to notice this and
    // return to the bare console text.
    container.reset();
    this->probe.Error("after");
    ASSERT_EQ(this->console.Lines().size(), 3u);
    EXPECT_EQ(this->console.Lines()[0].text, "before");
    EXPECT_EQ(this->console.Lines()[1].text, "[Error] during") << "a miss is retried";
    EXPECT_EQ(this->console.Lines()[2].text, "after")
        << "a destroyed logger is never called through the cache";
}

}  // namespace
}  // namespace norix::coretest
