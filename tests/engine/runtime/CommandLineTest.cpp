/*
 * Feeds argument lists to CommandLine::Parse and checks both the options it fills in and the error
 * text it leaves when it refuses them. An accepted line is known by its empty error, so the larger
 * tests assert that first and read the options afterwards. Refusals sit in tables that are run row
 * by row. Where a row carries a piece of expected text, the error is searched for it, which ties
 * the refusal to its cause.
 */
#include "engine/runtime/CommandLine.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine {
namespace {

// Taking the vector by value lets a test write Parse({}) or Parse({"--help"}), and the list stays
// alive for the whole call.
CommandLine Parse(std::vector<std::string_view> args) {
    return CommandLine::Parse(args);
}

TEST(CommandLine, ReadsEveryOption) {
    // The seed here is 2^64 - 1, the largest unsigned 64-bit value, so a parser that went through
    // a signed or floating type would not return it intact.
    const CommandLine line =
        Parse({"--headless", "--data-dir", "/tmp/d", "--frames", "120", "--dt", "0.02", "--scene",
               "Menu", "--assets", "/a", "--paced", "--seed", "18446744073709551615"});
    ASSERT_TRUE(line.error.empty()) << line.error;
    EXPECT_TRUE(line.options.headless);
    EXPECT_TRUE(line.options.paced);
    EXPECT_FALSE(Parse({"--headless"}).options.paced) << "headless runs race unless asked";
    EXPECT_EQ(line.options.dataDir, std::filesystem::path("/tmp/d"));
    EXPECT_EQ(line.options.frames, 120);
    // 0.02 has no exact binary form, so this allows a few float steps of difference; 2.5 further
    // down is exact and can be compared with plain equality.
    EXPECT_FLOAT_EQ(line.options.frameTime, 0.02f);
    EXPECT_EQ(line.options.scene, "Menu");
    EXPECT_EQ(line.options.seed, 18446744073709551615ull);
    EXPECT_FALSE(Parse({"--headless"}).options.seed) << "no seed unless given";
    EXPECT_EQ(line.options.assetsDir, std::filesystem::path("/a"));
    EXPECT_FALSE(Parse({}).options.headless) << "a window unless asked otherwise";
    EXPECT_EQ(Parse({"--seconds", "2.5"}).options.seconds, 2.5);
    EXPECT_TRUE(Parse({"--help"}).help);
}

TEST(CommandLine, RefusesWrongArguments) {
    // Each row needs at least one argument because the failure message reads args.front(). In the
    // row with --frames 1 and --seconds 1 both options are valid alone and are refused as a pair.
    // The seed ending in 616 is 2^64, one more than the largest seed accepted in the test above.
    const std::vector<std::vector<std::string_view>> wrong = {
        {"--fast"},
        {"--frames"},
        {"--frames", "12x"},
        {"--frames", "-1"},
        {"--seconds", "x"},
        {"--seconds", "nan"},
        {"--dt", "0"},
        {"--dt", "-0.1"},
        {"--data-dir"},
        {"--scene", ""},
        {"--frames", "1", "--seconds", "1"},
        {"--frames", "1e3"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "18446744073709551616"},
        {"--seed", "0x10"},
    };
    for (const auto& args : wrong) {
        const CommandLine line = Parse(args);
        EXPECT_FALSE(line.error.empty()) << "refused: " << args.front() << " ...";
    }
    EXPECT_NE(Parse({"--bogus"}).error.find("--bogus"), std::string::npos)
        << "the message names the option";
}

namespace engine {
namespace {

TEST(CommandLine, ReadsTheWindowAndCaptureOptions) {
    const CommandLine line = CommandLine::Parse(
        std::vector<std::string_view>{"--width", "1280", "--height", "720", "--fullscreen",
                                      "--screenshot", "out/shot.png", "--stats", "--frames", "60"});
    ASSERT_TRUE(line.error.empty()) << line.error;
    EXPECT_EQ(line.options.width, 1280);
    EXPECT_EQ(line.options.height, 720);
    EXPECT_TRUE(line.options.fullscreen);
    EXPECT_EQ(line.options.screenshot, std::filesystem::path("out/shot.png"));
    EXPECT_TRUE(line.options.stats);
    const CommandLine plain = CommandLine::Parse(std::vector<std::string_view>{});
    EXPECT_FALSE(plain.options.width) << "the platform picks the default size";
    EXPECT_FALSE(plain.options.fullscreen);
    EXPECT_FALSE(plain.options.screenshot);
    EXPECT_FALSE(plain.options.stats);
    // Statistics are accepted without a window, whereas a screenshot is not: the last row of the
    // table below holds that refusal.
    EXPECT_TRUE(
        CommandLine::Parse(std::vector<std::string_view>{"--headless", "--stats"}).error.empty())
        << "headless runs can be timed too";

    struct Case {
        std::vector<std::string_view> args;
        // Text the error must contain. An accepted line has an empty error, where this text cannot
        // be found, so one search checks both the refusal and its wording.
        const char* inError;
    };
    // Sizes are whole numbers above zero with an upper bound: 1280 passes above and 100000 is
    // refused here, though the rows do not pin the exact limit.
    const Case wrong[] = {
        {{"--width"}, "--width"},
        {{"--width", "0"}, "--width"},
        {{"--width", "-5"}, "--width"},
        {{"--height", "wide"}, "--height"},
        {{"--height", "720.5"}, "--height"},
        {{"--width", "100000"}, "--width"},
        {{"--screenshot"}, "--screenshot"},
        {{"--screenshot", ""}, "--screenshot"},
        {{"--headless", "--screenshot", "a.png"}, "needs a window"},
    };
    for (const Case& c : wrong) {
        const CommandLine refused = CommandLine::Parse(c.args);
        EXPECT_NE(refused.error.find(c.inError), std::string::npos)
            << c.args.front() << ": " << refused.error;
    }
}

// With --autoplay the parser stores the --scene value in missionScene and makes "Bootstrap" the
// first scene. Without it the same option goes straight to options.scene, so both routes are
// checked.
TEST(CommandLine, AutoplayStartsAtTheMenuAndTakesTheSceneAsItsBattlefield) {
    const CommandLine line = Parse(
        {"--headless", "--autoplay", "lose", "--scene", "DevPolygon", "--difficulty", "Hard"});
    ASSERT_TRUE(line.error.empty()) << line.error;
    EXPECT_EQ(line.autoplay, "lose");
    EXPECT_EQ(line.difficulty, "Hard");
    EXPECT_EQ(line.missionScene, "DevPolygon");
    EXPECT_EQ(line.options.scene, "Bootstrap") << "the pilot enters the mission from the menu";

    const CommandLine plain = Parse({"--headless", "--autoplay", "win"});
    EXPECT_EQ(plain.difficulty, "Easy");
    EXPECT_EQ(plain.missionScene, "") << "the default battlefield is the pilot's choice";
    EXPECT_EQ(Parse({"--soak", "20"}).soak, 20);
    EXPECT_EQ(Parse({"--scene", "DevPolygon"}).options.scene, "DevPolygon")
        << "without the pilot --scene is the first scene";

    struct Case {
        std::vector<std::string_view> args;
        std::string_view inError;
    };
    // Difficulty names are case-sensitive: "Hard" passes above while "easy" is refused, although
    // "Easy" is the default. The last three rows combine options that exclude one another, with
    // --replay standing first in one row and last in another, so the check cannot depend on their
    // order.
    const std::vector<Case> refused = {
        {{"--autoplay"}, "--autoplay"},
        {{"--autoplay", "draw"}, "'win' or 'lose'"},
        {{"--autoplay", "win", "--difficulty", "easy"}, "--difficulty"},
        {{"--difficulty", "Hard"}, "needs --autoplay"},
        {{"--soak", "0"}, "--soak"},
        {{"--soak", "ten"}, "--soak"},
        {{"--soak", "5", "--autoplay", "win"}, "cannot be used together"},
        {{"--replay", "a.replay", "--autoplay", "win"}, "--replay flies its recording"},
        {{"--soak", "3", "--replay", "a.replay"}, "--replay flies its recording"},
    };
    for (const Case& c : refused) {
        const CommandLine line = CommandLine::Parse(c.args);
        EXPECT_NE(line.error.find(c.inError), std::string::npos)
            << c.args.back() << ": " << line.error;
    }
}

}  // namespace
}  // namespace engine

// A value beginning with two dashes counts as a missing value. Otherwise --data-dir --frames 5
// would take "--frames" as the folder and then stumble over the stray "5", blaming the wrong
// argument.
TEST(CommandLine, TheNextOptionIsNeverTakenAsAValue) {
    struct Case {
        std::vector<std::string_view> args;
        const char* inError;
    };
    const Case wrong[] = {
        {{"--data-dir", "--frames", "5"}, "--data-dir needs a value"},
        {{"--assets", "--headless"}, "--assets needs a value"},
        {{"--scene", "--mute"}, "--scene needs a value"},
        {{"--replay", "--headless"}, "--replay"},
        {{"--frames", "--headless"}, "--frames"},
        {{"--width", "--height", "720"}, "--width"},
    };
    for (const Case& c : wrong) {
        // Rows need two arguments or more, since the message below reads args[1].
        const CommandLine refused = Parse(c.args);
        EXPECT_NE(refused.error.find(c.inError), std::string::npos)
            << c.args.front() << " " << c.args[1] << ": " << refused.error;
    }
    EXPECT_EQ(
        CommandLine::Parse(std::vector<std::string_view>{"--data-dir", "-dashed"}).options.dataDir,
        std::filesystem::path("-dashed"))
        << "only a double dash starts an option";
}

}  // namespace
}  // namespace engine
