/*
 * Checks where a logged line ends up: in the message event, in the log file and on stderr. Console
 * is used through static calls, so its log file, subscribers and echo switch are shared by all the
 * tests here. Each test therefore undoes what it sets up, mostly through MessageCapture and
 * LogFileGuard, whose destructors unsubscribe and close the file. Tests that compare the finished
 * file let the guard's scope end first, while those about ordering read it with the file still
 * open.
 */
#include "engine/core/Console.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempDir.h"

namespace engine {
namespace {

struct CapturedMessage {
    std::string text;
    std::string stackTrace;
    LogKind kind;
};

// Copies every raised line, since the message's views die with the call.
class MessageCapture {
public:
    // The handler keeps a pointer to this object, so a capture has to stay where it was built
    // while it is subscribed.
    MessageCapture()
        : _subscription(Console::OnMessage().Subscribe([this](const LogMessage& message) {
              _messages.push_back(
                  {std::string(message.text), std::string(message.stackTrace), message.kind});
          })) {}

    const std::vector<CapturedMessage>& Messages() const { return _messages; }

private:
    std::vector<CapturedMessage> _messages;
    // Declared after the list, so it is destroyed first and no message can arrive for a list that
    // is already gone.
    Subscription _subscription;
};

// Closes the log file even when an assertion ends the test early.
struct LogFileGuard {
    explicit LogFileGuard(const std::filesystem::path& file) {
        // A non-fatal check, because GoogleTest's fatal assertions cannot be used in a
        // constructor. The test carries on after a failed open and then fails on the file's
        // content as well.
        EXPECT_TRUE(Console::OpenLogFile(file)) << file;
    }
    ~LogFileGuard() { Console::CloseLogFile(); }
};

std::string ReadFile(const std::filesystem::path& file) {
    // Binary mode keeps line ends as they are on disk, so the comparisons see the exact bytes. A
    // file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    return content.str();
}

TEST(Console, EachEntryPointRaisesOneMessageOfItsKind) {
    struct Case {
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*log)();
        LogKind kind;
        std::string text;
        std::string stackTrace;
    };
    const Case cases[] = {
        {[] { Console::Info("plain line"); }, LogKind::Log, "plain line", ""},
        {[] { Console::Warning("careful"); }, LogKind::Warning, "careful", ""},
        {[] { Console::Error("broken"); }, LogKind::Error, "broken", ""},
        {[] { Console::Exception("thrown", "at A()\nat B()"); }, LogKind::Exception, "thrown",
         "at A()\nat B()"},
        {[] { Console::Log(LogKind::Warning, "via Log", "frame"); }, LogKind::Warning, "via Log",
         "frame"},
    };
    for (const Case& c : cases) {
        // A new capture for each case starts from an empty list, so the count of one covers this
        // call alone.
        MessageCapture capture;
        c.log();
        // Fatal, since the next line takes the first element.
        ASSERT_EQ(capture.Messages().size(), 1u) << c.text;
        const CapturedMessage& message = capture.Messages()[0];
        EXPECT_EQ(message.kind, c.kind) << c.text;
        EXPECT_EQ(message.text, c.text);
        EXPECT_EQ(message.stackTrace, c.stackTrace) << c.text;
    }
}

TEST(Console, LogFileGetsPrefixedLinesAndStackTraces) {
    testing::TempDir dir;
    const auto file = dir / "not" / "yet" / "there" / "game.log";
    {
        LogFileGuard guard(file);
        Console::Info("started");
        Console::Warning("low battery");
        Console::Error("no scene 'Menu'");
        // This trace ends in a newline and must not gain a blank line after it. The empty trace
        // below must add no line at all, so the five calls give seven lines.
        Console::Exception("null reference", "at Fly()\nat Update()\n");
        Console::Exception("no trace", "");
    }
    EXPECT_EQ(ReadFile(file),
              "started\n"
              "warning: low battery\n"
              "error: no scene 'Menu'\n"
              "exception: null reference\n"
              "at Fly()\nat Update()\n"
              "exception: no trace\n")
        << "parent folders are made, and a trace with or without its last newline ends in one";
}

TEST(Console, OpeningAnExistingLogFileAppends) {
    testing::TempDir dir;
    const auto file = dir / "game.log";
    {
        // Two guards in separate scopes stand for two runs of a program: the second open finds the
        // first one's line already in the file.
        LogFileGuard guard(file);
        Console::Info("first run");
    }
    {
        LogFileGuard guard(file);
        Console::Info("second run");
    }
    EXPECT_EQ(ReadFile(file), "first run\nsecond run\n");
}

TEST(Console, LinesAfterCloseStayOutOfTheFile) {
    testing::TempDir dir;
    const auto file = dir / "game.log";
    {
        LogFileGuard guard(file);
        Console::Info("kept");
    }
    EXPECT_FALSE(Console::HasLogFile());
    Console::Info("after close");
    EXPECT_EQ(ReadFile(file), "kept\n");
}

TEST(Console, MessageIsRaisedAfterTheLineReachedTheFile) {
    testing::TempDir dir;
    const auto file = dir / "game.log";
    LogFileGuard guard(file);
    std::string seenByHandler;
    // The handler reads the file from inside the event, so it sees the line only if that was
    // written and flushed before the raise. Either order would look the same once the call has
    // returned.
    const Subscription subscription =
        Console::OnMessage().Subscribe([&](const LogMessage&) { seenByHandler = ReadFile(file); });
    Console::Error("disk full");
    EXPECT_EQ(seenByHandler, "error: disk full\n") << "written and flushed before the event";
}

TEST(Console, LineLoggedByAHandlerIsWrittenButNotRaisedAgain) {
    testing::TempDir dir;
    const auto file = dir / "game.log";
    LogFileGuard guard(file);
    int calls = 0;
    const Subscription echo = Console::OnMessage().Subscribe([&](const LogMessage& message) {
        ++calls;
        // Logging from inside a handler would call the same handler again without end if the
        // nested line were raised too. It still has to reach the file, after the line that caused
        // it.
        Console::Warning("handler saw: " + std::string(message.text));
    });
    // Subscribed next to the echo handler, so a second raise would show up here as an extra
    // message as well as in the call count.
    MessageCapture capture;
    Console::Info("outer");
    EXPECT_EQ(calls, 1) << "the handler's own line must not raise the event again";
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].text, "outer");
    EXPECT_EQ(ReadFile(file), "outer\nwarning: handler saw: outer\n");

    Console::Info("next");
    EXPECT_EQ(calls, 2) << "the guard is lifted once the handler returns";
}

TEST(Console, ThrowingHandlerDoesNotSilenceLaterMessages) {
    int calls = 0;
    {
        // The throwing handler lives only in this block. The second message therefore meets just
        // the capture, and the call count stays at 1.
        const Subscription thrower = Console::OnMessage().Subscribe([&](const LogMessage&) {
            ++calls;
            throw std::runtime_error("handler failed");
        });
        // The handler's exception passes through Console and out to whoever logged the line.
        EXPECT_THROW(Console::Info("first"), std::runtime_error);
    }
    MessageCapture capture;
    Console::Info("second");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture.Messages().size(), 1u) << "the re-entry guard must be reset by the throw";
}

TEST(Console, LinesFromManyThreadsNeverInterleave) {
    testing::TempDir dir;
    const auto file = dir / "game.log";
    constexpr int kThreads = 8;
    constexpr int kLines = 200;
    // A plain int on purpose of the check: the handler runs on the worker threads, and the total
    // is right only because Console lets one raise run at a time.
    int raised = 0;
    {
        LogFileGuard guard(file);
        // Declared after the guard, so the handler is unsubscribed before the file is closed.
        const Subscription counter =
            Console::OnMessage().Subscribe([&](const LogMessage&) { ++raised; });
        std::vector<std::thread> workers;
        for (int t = 0; t < kThreads; ++t) {
            workers.emplace_back([t] {
                // Each worker repeats its own letter 64 times, 'a' for worker 0 up to 'h' for
                // worker 7, so a piece of another worker's line would break the comparison below.
                const std::string line = "worker " + std::to_string(t) + " " +
                                         std::string(64, static_cast<char>('a' + t));
                for (int i = 0; i < kLines; ++i) {
                    Console::Exception(line, "trace of " + line);
                }
            });
        }
        // The workers must have finished before the count and the file are read, and a joinable
        // thread may not be destroyed.
        for (std::thread& worker : workers) {
            worker.join();
        }
    }
    EXPECT_EQ(raised, kThreads * kLines) << "raises are serialised, so none is lost";

    std::istringstream lines(ReadFile(file));
    std::string line;
    int count = 0;
    while (std::getline(lines, line)) {
        std::string trace;
        // A call writes two lines, the message and its trace, so the file is read in pairs: 8
        // workers with 200 calls give 1600 pairs.
        ASSERT_TRUE(std::getline(lines, trace)) << "a line lost its trace";
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        ASSERT_EQ(line.rfind("exception: worker ", 0), 0u) << line;
        // Cutting the prefix off leaves the text the worker logged, for example "worker 3 " and 64
        // times 'd', which its trace must repeat.
        EXPECT_EQ(trace, "trace of " + line.substr(std::string("exception: ").size()))
            << "each trace follows its own line";
        ++count;
    }
    EXPECT_EQ(count, kThreads * kLines);
}

TEST(Console, EchoToStderrFollowsTheSwitch) {
    // The switch outlives the test, so its old value is put back at the end.
    const bool before = Console::EchoToStderr();
    Console::SetEchoToStderr(true);
    ::testing::internal::CaptureStderr();
    Console::Warning("shown");
    Console::SetEchoToStderr(false);
    Console::Warning("hidden");
    const std::string output = ::testing::internal::GetCapturedStderr();
    Console::SetEchoToStderr(before);
    EXPECT_EQ(output, "warning: shown\n");
}

TEST(Console, FailingToOpenALogFileIsReportedAndLeavesNoFile) {
    testing::TempDir dir;
    // A plain file stands where the log's parent folder should be, so that folder cannot be made.
    // The temporary stream closes the file at the end of this statement.
    std::ofstream(dir / "plain-file") << "in the way";
    MessageCapture capture;
    EXPECT_FALSE(Console::OpenLogFile(dir / "plain-file" / "game.log"));
    EXPECT_FALSE(Console::HasLogFile());
    ASSERT_EQ(capture.Messages().size(), 1u);
    EXPECT_EQ(capture.Messages()[0].kind, LogKind::Error);
    // The report has to name the path, or the reader could not tell which file failed.
    EXPECT_NE(capture.Messages()[0].text.find("plain-file"), std::string::npos)
        << capture.Messages()[0].text;
}

}  // namespace
}  // namespace engine
