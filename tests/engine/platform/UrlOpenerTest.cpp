/*
 * Runs OpenUrl against a small shell script in place of the desktop's opener and checks what
 * reaches it, what is refused and what is logged. FakeOpener installs the script, which writes its
 * arguments to a file that the test reads back. The opener is a process of its own, so a test has
 * to call WaitForOpenedPrograms before it looks at that file. The chosen opener outlives a single
 * call, so a test that sets one also clears it.
 */
#include "engine/platform/UrlOpener.h"

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Console.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

using namespace std::chrono_literals;

// A stand-in for the desktop's opener: writes each argument it got, NUL-terminated, next to
// itself, so a test sees exactly how the address arrived.
class FakeOpener {
public:
    FakeOpener() {
        // The temporary stream closes at the end of this statement; a script still open for
        // writing could fail to start. printf repeats its format for each argument, so "a" and "b"
        // are written as a, NUL, b, NUL.
        std::ofstream(Script()) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.args\"\n";
        std::filesystem::permissions(Script(), std::filesystem::perms::owner_all);
        SetOpenerProgram(Script());
    }
    // The body runs before _dir is destroyed, so the opener setting is cleared while the script
    // still exists.
    ~FakeOpener() { SetOpenerProgram({}); }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    std::filesystem::path Script() const { return _dir / "opener"; }
    const std::filesystem::path& Dir() const { return _dir.Path(); }
    // The shell creates the output file before it runs printf, so the file's existence alone
    // proves a start.
    bool WasStarted() const { return std::filesystem::exists(_dir / "opener.args"); }

    std::vector<std::string> Arguments() const {
        std::ifstream in(_dir / "opener.args", std::ios::binary);
        std::vector<std::string> arguments;
        std::string argument;
        // getline drops the NUL, and the one at the end of the file does not add an empty
        // argument.
        while (std::getline(in, argument, '\0')) {
            arguments.push_back(argument);
        }
        return arguments;
    }
    void Forget() const { std::filesystem::remove(_dir / "opener.args"); }

private:
    testing::TempDir _dir;
};

TEST(UrlOpener, AddressArrivesAsOneUnchangedArgument) {
    FakeOpener opener;
    // If a shell interpreted one of the touch commands below, this file would appear.
    const std::string marker = (opener.Dir() / "shell-ran").string();
    const std::string addresses[] = {
        "https://example.org/",
        "https://example.org/a page with spaces",
        "https://example.org/?q=1;touch " + marker,
        "$(touch " + marker + ")",
        "`touch " + marker + "`",
        "it's \"quoted\" & <angled> | piped",
        "mailto:crew@example.org?subject=Hi%20there&body=",
        "https://пример.рф/путь?ключ=значение",
        "*",
    };
    for (const std::string& address : addresses) {
        // Without this, the file left by the previous address could pass for the new result.
        // Removing a file that is not there is no error, so the first round works too.
        opener.Forget();
        ASSERT_TRUE(OpenUrl(address)) << address;
        ASSERT_TRUE(WaitForOpenedPrograms(10s)) << "the opener did not end: " << address;
        const std::vector<std::string> arguments = opener.Arguments();
        ASSERT_EQ(arguments.size(), 1u) << address;
        EXPECT_EQ(arguments[0], address);
    }
    EXPECT_FALSE(std::filesystem::exists(marker)) << "no shell may see the address";
}

TEST(UrlOpener, FinishedOpenerIsReaped) {
    FakeOpener opener;
    ASSERT_TRUE(OpenUrl("https://example.org/"));
    ASSERT_TRUE(WaitForOpenedPrograms(10s));
    int status = 0;
    // waitpid gives a process id only for an ended child not yet collected, 0 when children are
    // still running and -1 when there are none.
    const pid_t zombie = waitpid(-1, &status, WNOHANG);
    EXPECT_LE(zombie, 0) << "an ended opener was left for someone else to reap";
}

TEST(UrlOpener, RefusesEmptyControlAndOptionLikeText) {
    FakeOpener opener;
    // The NUL case needs its explicit length of 22, which is 20 characters, the NUL and the x;
    // otherwise the string would stop at the NUL and be an acceptable address. The C1 case is one
    // character in two UTF-8 bytes, and the Cyrillic address above must pass, so refusing all
    // bytes above 0x7f would be wrong.
    const struct {
        const char* what;
        std::string address;
    } cases[] = {
        {"empty", ""},
        {"newline", "https://example.org/\nerror: forged line"},
        {"carriage return", "https://example.org/\r"},
        {"tab", "https://example.org/\tx"},
        {"NUL inside", std::string("https://example.org/\0x", 22)},
        {"escape", "\x1b[31mhttps://example.org/"},
        {"DEL", "https://example.org/\x7f"},
        {"C1 control", "https://example.org/\xc2\x9b"},
        {"option", "--help"},
    };
    for (const auto& c : cases) {
        testing::ConsoleCapture console;
        EXPECT_FALSE(OpenUrl(c.address)) << c.what;
        EXPECT_EQ(console.Count(LogKind::Warning), 1) << c.what;
    }
    // An opener started by mistake might not have written its file yet, so wait before concluding
    // that none ran.
    ASSERT_TRUE(WaitForOpenedPrograms(10s));
    EXPECT_FALSE(opener.WasStarted()) << "a refused address must not start the opener";
}

TEST(UrlOpener, RefusedAddressIsEscapedInTheWarning) {
    testing::ConsoleCapture console;
    EXPECT_FALSE(OpenUrl("a\nerror: forged"));
    ASSERT_EQ(console.Lines().size(), 1u);
    const std::string& text = console.Lines()[0].text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    EXPECT_NE(text.find("a\\x0aerror: forged"), std::string::npos) << text;
}

TEST(UrlOpener, MissingOpenerProgramIsAWarningNotAThrow) {
    testing::TempDir dir;
    SetOpenerProgram(dir / "no-such-opener");
    testing::ConsoleCapture console;
    const bool opened = OpenUrl("https://example.org/");
    SetOpenerProgram({});
    EXPECT_FALSE(opened);
    EXPECT_EQ(console.Count(LogKind::Warning), 1);
    EXPECT_TRUE(WaitForOpenedPrograms(10s)) << "a failed start must not count as running";
}

}  // namespace
}  // namespace engine
