/*
 * Turns the program's arguments into a CommandLine in two stages: a left-to-right loop checks and
 * stores each option, then a set of rules tests the options against one another. Because those
 * rules run after the loop, the order of the arguments doesn't matter to them, and a repeated
 * option simply overwrites its earlier value. Bad input throws nothing; the first problem ends the
 * parse and is reported through the error text. Values are stored as owning strings, paths or
 * numbers, so the result doesn't depend on the argument views staying alive.
 */
#include "engine/runtime/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Larger than any display, small enough that width * height * 4 fits an int.
constexpr int kMaxWindowSize = 16384;

// Accepts the text only if all of it is one number in range. For "12px" the conversion stops at
// the 'p', so ptr differs from end and the answer is false, although `out` already holds 12;
// callers must not use `out` after a failure. Leading spaces and a plus sign are refused too, as
// std::from_chars skips neither.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    if (text.empty()) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

// The defaults quoted here are plain text, not read from EngineOptions, so a changed default has
// to be edited in both places; 0.008333 is the rounded 1/120 s frame time.
std::string CommandLine::Usage() {
    return "usage: sortie [options]\n"
           "  --headless         run without a window (fixed frame time, as fast as possible)\n"
           "  --data-dir DIR     where saves and logs go (default $XDG_DATA_HOME/sortie)\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S seconds of game time\n"
           "  --dt S             headless frame time in seconds (default 0.008333)\n"
           "  --paced            headless frames keep to the wall clock\n"
           "  --seed N           random draws start from N (a headless run: 1 unless --paced)\n"
           "  --scene NAME       first scene (default Bootstrap)\n"
           "  --assets DIR       the Assets folder (default: the one of the build)\n"
           "  --width W          window width (default 1280)\n"
           "  --height H         window height (default 720)\n"
           "  --fullscreen       fill the desktop instead of opening a window\n"
           "  --screenshot FILE  write the last frame as a PNG at exit (needs a window)\n"
           "  --stats            print the median and 95th percentile frame time at exit\n"
           "  --mute             play no sound (no sound device is opened)\n"
           "  --audio-out FILE   record the game's mix into a WAV file (48 kHz stereo) in\n"
           "                     step with the game clock; nothing is heard meanwhile\n"
           "  --autoplay win|lose  the game's pilot plays the --scene mission (default\n"
           "                     DevPolygon) to that outcome; exit status 0 if reached, else 3\n"
           "  --difficulty D     the pilot's difficulty: Easy (default), Normal or Hard\n"
           "  --soak N           the pilot plays N missions in a row and reports memory use\n"
           "  --replay FILE      fly a recorded sortie again and print how it ended\n"
           "  --help             show this text\n"
           "exit status: 0 ended as asked (also on SIGINT, SIGTERM, SIGHUP, SIGQUIT: saved),\n"
           "  1 the game could not start or its first scene not load, 2 a bad command line or\n"
           "  a refused replay, 3 an autoplay or replay that did not end as asked, 4 another\n"
           "  sortie is running on the same data folder\n";
}

// The arguments must come without the program's name, since a word that matches no option is an
// error. --help doesn't end the parse: a bad option after it still sets `error`, so both fields
// can be set at once.
CommandLine CommandLine::Parse(std::span<const std::string_view> args) {
    CommandLine result;
    // EngineOptions starts out headless, which suits tests; from the command line a window is the
    // default and --headless has to ask otherwise.
    result.options.headless = false;
    bool sceneGiven = false;
    // Returns a copy of `result` with everything parsed so far still in it, so a caller must look
    // at `error` before using the options.
    auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // The next option is not this one's value: `--data-dir --frames 5` lacks a folder.
        auto value = [&](std::string_view& out) {
            // Only a double dash marks the next option. A single one passes, so `--frames -5`
            // reaches the range check and its message can quote '-5'.
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) {
                return false;
            }
            // Advancing `i` here consumes the value, so the loop doesn't read it again as an
            // option.
            out = args[++i];
            return true;
        };
        // Fresh and empty for each argument: when the value is missing, the messages below print
        // it as ''.
        std::string_view v;
        if (arg == "--help" || arg == "-h") {
            result.help = true;
        } else if (arg == "--headless") {
            result.options.headless = true;
        } else if (arg == "--mute") {
            result.options.mute = true;
        } else if (arg == "--paced") {
            result.options.paced = true;
        } else if (arg == "--fullscreen") {
            result.options.fullscreen = true;
        } else if (arg == "--stats") {
            result.options.stats = true;
        } else if (arg == "--width" || arg == "--height") {
            int size = 0;
            if (!value(v) || !ParseNumber(v, size) || size < 1 || size > kMaxWindowSize) {
                return fail(
                    fmt::format("option {} needs a whole number of pixels from 1 to {}, "
                                "got '{}'",
                                arg, kMaxWindowSize, v));
            }
            (arg == "--width" ? result.options.width : result.options.height) = size;
        } else if (arg == "--replay") {
            // The second test catches an argument that is present but empty, as in `--replay ""`,
            // which value() lets through.
            if (!value(v) || v.empty()) {
                return fail("option --replay needs a recording's file name");
            }
            result.options.replay = std::filesystem::path(v);
        } else if (arg == "--audio-out") {
            if (!value(v) || v.empty()) {
                return fail("option --audio-out needs a file name");
            }
            result.options.audioOut = std::filesystem::path(v);
        } else if (arg == "--screenshot") {
            if (!value(v) || v.empty()) {
                return fail("option --screenshot needs a file name");
            }
            result.options.screenshot = std::filesystem::path(v);
        } else if (arg == "--data-dir" || arg == "--scene" || arg == "--assets") {
            if (!value(v) || v.empty()) {
                return fail(fmt::format("option {} needs a value", arg));
            }
            if (arg == "--data-dir") {
                result.options.dataDir = std::filesystem::path(v);
            } else if (arg == "--scene") {
                result.options.scene = std::string(v);
                // The scene has a default name, so its text alone can't tell whether the user
                // chose one; the pilot's setup below needs to know.
                sceneGiven = true;
            } else {
                result.options.assetsDir = std::filesystem::path(v);
            }
        } else if (arg == "--autoplay") {
            if (!value(v) || (v != "win" && v != "lose")) {
                return fail(fmt::format("option --autoplay needs 'win' or 'lose', got '{}'", v));
            }
            result.autoplay = std::string(v);
        } else if (arg == "--difficulty") {
            if (!value(v) || (v != "Easy" && v != "Normal" && v != "Hard")) {
                return fail(fmt::format(
                    "option --difficulty needs 'Easy', 'Normal' or 'Hard', got '{}'", v));
            }
            result.difficulty = std::string(v);
        } else if (arg == "--soak") {
            // Zero is refused because a `soak` of 0 means that no such run was asked for.
            if (!value(v) || !ParseNumber(v, result.soak) || result.soak < 1) {
                return fail(
                    fmt::format("option --soak needs a whole number of missions, got '{}'", v));
            }
        } else if (arg == "--frames") {
            std::int64_t n = 0;
            // Zero is valid: Engine::Run tests the limit before each step, so the first scene
            // loads and no frame runs.
            if (!value(v) || !ParseNumber(v, n) || n < 0) {
                return fail(
                    fmt::format("option --frames needs a whole number of frames, got '{}'", v));
            }
            result.options.frames = n;
        } else if (arg == "--seed") {
            std::uint64_t n = 0;
            // No range test is needed: for an unsigned type std::from_chars takes no minus sign,
            // and a number beyond 64 bits fails as out of range.
            if (!value(v) || !ParseNumber(v, n)) {
                return fail(fmt::format("option --seed needs a whole number, got '{}'", v));
            }
            result.options.seed = n;
        } else if (arg == "--seconds" || arg == "--dt") {
            double s = 0.0;
            // std::from_chars reads "inf" and "nan" as doubles, and a NaN would slip past `s <
            // 0.0`, hence the isfinite test. Zero passes for --seconds but not for --dt.
            if (!value(v) || !ParseNumber(v, s) || !std::isfinite(s) || s < 0.0 ||
                (arg == "--dt" && s <= 0.0)) {
                return fail(
                    fmt::format("option {} needs a positive number of seconds, got '{}'", arg, v));
            }
            if (arg == "--seconds") {
                result.options.seconds = s;
            } else {
                result.options.frameTime = static_cast<float>(s);
            }
        } else {
            return fail(fmt::format("unknown option '{}'", arg));
        }
    }
    // Has to come before the block that fills in "Easy", or a default would look like the user's
    // choice. It also refuses --difficulty with --soak alone.
    if (!result.difficulty.empty() && result.autoplay.empty()) {
        return fail("option --difficulty needs --autoplay");
    }
    if (!result.autoplay.empty() && result.soak > 0) {
        return fail("options --autoplay and --soak cannot be used together");
    }
    if (result.options.replay && (!result.autoplay.empty() || result.soak > 0)) {
        return fail(
            "option --replay flies its recording, not the pilot: drop --autoplay or --soak");
    }
    if (!result.autoplay.empty() || result.soak > 0) {
        // The pilot starts at the menu like a player; --scene names its battlefield.
        if (sceneGiven) {
            // Must be copied before the next statement overwrites the scene. With `--autoplay win
            // --scene DevPolygon`, missionScene becomes "DevPolygon" and the first scene
            // "Bootstrap"; without --scene, missionScene stays empty.
            result.missionScene = result.options.scene;
        }
        result.options.scene = "Bootstrap";
        if (result.difficulty.empty()) {
            result.difficulty = "Easy";
        }
    }
    // Tests whether the limits were given, not their size, so `--frames 0 --seconds 5` is refused
    // as well.
    if (result.options.frames && result.options.seconds) {
        return fail("options --frames and --seconds cannot be used together");
    }
    if (result.options.headless && result.options.screenshot) {
        return fail("option --screenshot needs a window; it cannot be used with --headless");
    }
    return result;
}

}  // namespace engine
