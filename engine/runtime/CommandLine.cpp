#include "engine/runtime/CommandLine.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace engine {

namespace {

// Larger than any display, small enough that width * height * 4 fits an int.
constexpr int kMaxWindowSize = 16384;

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

std::string CommandLine::Usage() {
    return "usage: sortie [options]\n"
           "  --headless         run without a window (fixed frame time, as fast as possible)\n"
           "  --data-dir DIR     where saves and logs go (default $XDG_DATA_HOME/sortie)\n"
           "  --frames N         stop after N frames\n"
           "  --seconds S        stop after S seconds of game time\n"
           "  --dt S             headless frame time in seconds (default 0.008333)\n"
           "  --paced            headless frames keep to the wall clock\n"
           "  --scene NAME       first scene (default Bootstrap)\n"
           "  --assets DIR       the Assets folder (default: the one of the build)\n"
           "  --width W          window width (default 1280)\n"
           "  --height H         window height (default 720)\n"
           "  --fullscreen       fill the desktop instead of opening a window\n"
           "  --screenshot FILE  write the last frame as a PNG at exit (needs a window)\n"
           "  --stats            print the median and 95th percentile frame time at exit\n"
           "  --mute             play no sound (no sound device is opened)\n"
           "  --replay FILE      fly a recorded sortie again and print how it ended\n"
           "  --help             show this text\n";
}

CommandLine CommandLine::Parse(std::span<const std::string_view> args) {
    CommandLine result;
    result.options.headless = false;
    auto fail = [&result](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= args.size()) {
                return false;
            }
            out = args[++i];
            return true;
        };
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
            if (!value(v) || v.empty()) {
                return fail("option --replay needs a recording's file name");
            }
            result.options.replay = std::filesystem::path(v);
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
            } else {
                result.options.assetsDir = std::filesystem::path(v);
            }
        } else if (arg == "--frames") {
            std::int64_t n = 0;
            if (!value(v) || !ParseNumber(v, n) || n < 0) {
                return fail(
                    fmt::format("option --frames needs a whole number of frames, got '{}'", v));
            }
            result.options.frames = n;
        } else if (arg == "--seconds" || arg == "--dt") {
            double s = 0.0;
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
    if (result.options.frames && result.options.seconds) {
        return fail("options --frames and --seconds cannot be used together");
    }
    if (result.options.headless && result.options.screenshot) {
        return fail("option --screenshot needs a window; it cannot be used with --headless");
    }
    return result;
}

}  // namespace engine
