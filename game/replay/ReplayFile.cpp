/*
 * Turns a sortie record into line-based text and back, and moves that text to and from disk.
 * Format writes the header, the scalar facts, runs of frame lengths, axes and presses, and closes
 * with the end line. Parse checks the header first, then dispatches on the first word of a line
 * and lets a Fields cursor consume the rest, refusing the whole file at the first misfit. Both
 * sides walk the set-up through the same Reflect, so its field order is shared, while the key
 * words and press names are spelled out in both functions and must be changed together.
 */
#include "game/replay/ReplayFile.h"

#include <fmt/format.h>

#include <bit>
#include <charconv>
#include <fstream>
#include <sstream>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/EnumNames.h"
#include "game/core/DroneSetupFields.h"

namespace game {

namespace {

constexpr std::string_view kMagic = "sortie-replay";

// Decimal text could round a value; the bit pattern brings back the same float. Leading zeros are
// kept for a fixed width: 1.0f gives "3f800000" and 0.0f gives "00000000".
std::string Bits(float value) {
    return fmt::format("{:08x}", std::bit_cast<std::uint32_t>(value));
}

// Written as a plain int because Fields::Enum reads the number back as a 32-bit integer and checks
// it against the enumeration.
template <class E>
int Number(E value) {
    return static_cast<int>(value);
}

// Floats as their bits, enumerations as their numbers, in the set-up's own field order.
std::string SetupFields(SetupSnapshot s) {
    std::string text;
    // Reflect calls this once per field with its name, which is ignored: the position on the line
    // alone identifies a value, so reordering the fields changes the meaning of existing
    // recordings.
    const auto write = [&text](const char*, const auto& value) {
        if (!text.empty()) {
            text += ' ';
        }
        // The decay strips the const reference from the deduced type; without it the float test
        // would be false for a float field and the value would be sent to Number.
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(value)>>) {
            text += Bits(value);
        } else {
            text += std::to_string(Number(value));
        }
    };
    s.Reflect(write);
    return text;
}

// Splits at spaces alone, so runs of spaces count as one and a blank line gives no words. The
// results are views into the caller's line and dangle once that line is read over.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && line[i] == ' ') {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// The set-up values every replay line carries; those after them came with the Acro rates.
constexpr std::size_t kSetupFieldsBeforeRates = 13;

// Reads the words of one line in order; any misfit marks the line damaged.
class Fields {
public:
    // Keeps a reference to the words, which must outlive the cursor. Parse passes 1 as the first
    // index to step over the key it has already looked at.
    Fields(const std::vector<std::string_view>& words, std::size_t first)
        : _words(words), _next(first) {}

    // Once false this stays false, so Parse can read a whole line and test the outcome once at the
    // end instead of after each value.
    bool ok() const { return _ok; }
    // Lets Parse refuse surplus words at the end of a line, and lets Setup notice that an older
    // line has run out.
    bool AllRead() const { return _next == _words.size(); }

    template <class T>
    T Integer() {
        T value{};
        if (!Take(value, 10)) {
            _ok = false;
        }
        return value;
    }
    // Reads the hexadecimal digits as an integer and reinterprets them, undoing Bits: "3f000000"
    // becomes 0.5f. Any bit pattern is accepted here, including NaN, so range checks are up to the
    // caller.
    float Float() {
        std::uint32_t bits = 0;
        if (!Take(bits, 16)) {
            _ok = false;
        }
        return std::bit_cast<float>(bits);
    }
    // A number that parses but names no enumerator damages the line as well, so a value outside
    // the enumeration doesn't reach the record unnoticed.
    template <class E>
    E Enum() {
        const auto value = static_cast<E>(Integer<std::int32_t>());
        if (_ok && !engine::EnumIsDefined(value)) {
            _ok = false;
        }
        return value;
    }
    std::string_view Word() {
        if (_next >= _words.size()) {
            _ok = false;
            return {};
        }
        return _words[_next++];
    }
    // Starts from the first run's values so that fields missing from an older line still hold
    // something defined. The first 13 fields are required: with 12 values the thirteenth read
    // fails and marks the line damaged. With exactly 13, the later fields find the line used up
    // and keep their starting values.
    SetupSnapshot Setup() {
        SetupSnapshot s = FirstRunSetup();
        std::size_t index = 0;
        const auto read = [this, &index](const char*, auto& value) {
            using T = std::decay_t<decltype(value)>;
            // A line written before the rates ends after the older values: the flight it
            // recorded turned by the sensitivities, which the first run's values say again.
            if (index++ >= kSetupFieldsBeforeRates && AllRead()) {
                return;
            }
            if constexpr (std::is_floating_point_v<T>) {
                value = Float();
            } else {
                value = Enum<T>();
            }
        };
        s.Reflect(read);
        return s;
    }

private:
    // Uses up the word even when it is malformed. The whole word must be digits of the given base:
    // "12x" stops before the end and fails, as does a number too large for T.
    template <class T>
    bool Take(T& value, int base) {
        if (_next >= _words.size()) {
            return false;
        }
        const std::string_view word = _words[_next++];
        const char* end = word.data() + word.size();
        const auto [ptr, ec] = std::from_chars(word.data(), end, value, base);
        return ec == std::errc() && ptr == end;
    }

    const std::vector<std::string_view>& _words;
    std::size_t _next;
    bool _ok = true;
};

ReplayLoad Refuse(std::string message) {
    return ReplayLoad{std::nullopt, std::move(message)};
}

}  // namespace

// The order of the header comes first and the end line last, since Parse accepts nothing after the
// end line. Text values such as the game version and the scene name go in unquoted and must be
// single words, because Words splits at spaces.
std::string ReplayFile::Format(const SortieRecord& r) {
    std::string text;
    // A guess to save regrowth: an axes line at step 1234 takes 43 characters, so 64 leaves room
    // for longer step numbers, and 512 covers the opening lines.
    text.reserve(64 * (r.axes.size() + r.presses.size()) + 512);
    text += fmt::format("{} {} {}\n", kMagic, r.formatVersion, r.gameVersion);
    text += fmt::format("mission {} {}\n", Number(r.mission), engine::EnumToString(r.mission));
    text +=
        fmt::format("difficulty {} {}\n", Number(r.difficulty), engine::EnumToString(r.difficulty));
    text += "setup " + SetupFields(r.setup) + "\n";
    text += fmt::format("seed {}\ndt {}\n", r.seed, Bits(r.frameTime));
    // With no fingerprint the line is left out, as a bare key would be missing its word and be
    // refused by Parse.
    if (!r.flight.empty()) {
        text += fmt::format("flight {}\n", r.flight);
    }
    // An empty scene name is what tells a start from the menu, here and again when the record is
    // replayed.
    text += r.launchScene.empty() ? fmt::format("play {} menu\n", r.playFrame)
                                  : fmt::format("play {} launch {}\n", r.playFrame, r.launchScene);
    text += fmt::format("began {}\n", r.beganFrame);
    // Runs of equal lengths share a line: a headless run's frames are all alike.
    for (std::size_t i = 0; i < r.frameLengths.size();) {
        // Lengths are compared by bits, so a run stands for identical values. Lengths 0.5, 0.5 and
        // 0.25 become "f 3f000000 2" and "f 3e800000 1".
        std::size_t end = i + 1;
        while (end < r.frameLengths.size() && std::bit_cast<std::uint32_t>(r.frameLengths[end]) ==
                                                  std::bit_cast<std::uint32_t>(r.frameLengths[i])) {
            ++end;
        }
        text += fmt::format("f {} {}\n", Bits(r.frameLengths[i]), end - i);
        i = end;
    }
    for (const StepAxes& a : r.axes) {
        text += fmt::format("a {} {} {} {} {}\n", a.step, Bits(a.throttle), Bits(a.yaw),
                            Bits(a.pitch), Bits(a.roll));
    }
    for (const SortiePress& p : r.presses) {
        // The trailing space matters: the kind's word, added by the switch, completes the line.
        text += fmt::format("press {} {} {} ", p.frame, p.step, p.inFrame ? "in" : "after");
        switch (p.kind) {
            case SortiePressKind::Launch:
                text += "launch\n";
                break;
            case SortiePressKind::AddDrone:
                text += "add-drone\n";
                break;
            case SortiePressKind::AddDroneAfterFailure:
                text += "add-drone-after-failure\n";
                break;
            case SortiePressKind::AddDroneRewarded:
                text += "add-drone-rewarded\n";
                break;
            case SortiePressKind::AddDroneAfterFailureRewarded:
                text += "add-drone-after-failure-rewarded\n";
                break;
            case SortiePressKind::AddDroneAfterFailureAdFailed:
                text += "add-drone-after-failure-ad-failed\n";
                break;
            case SortiePressKind::EndMission:
                text += fmt::format("end {}\n", p.showAd ? 1 : 0);
                break;
            case SortiePressKind::Setup:
                text += "setup " + SetupFields(p.setup) + "\n";
                break;
        }
    }
    // Doubles as the mark of a complete file; without it Parse reports the replay as cut short.
    text += fmt::format("end {} {} {} {}\n", r.endFrame, r.endStep, engine::EnumToString(r.result),
                        r.hits);
    return text;
}

// After the header the lines may come in any order, except that axes and presses must ascend among
// themselves and the end line must be last. A repeated scalar line overwrites the earlier value,
// while frame, axes and press lines append.
ReplayLoad ReplayFile::Parse(const std::string& text, std::string_view gameVersion) {
    std::istringstream in(text);
    std::string line;
    if (!std::getline(in, line)) {
        return Refuse("the file is empty");
    }
    const std::vector<std::string_view> head = Words(line);
    if (head.size() != 3 || head[0] != kMagic) {
        return Refuse("the file is not a sortie replay");
    }
    int format = 0;
    {
        const auto [ptr, ec] =
            std::from_chars(head[1].data(), head[1].data() + head[1].size(), format);
        if (ec != std::errc() || ptr != head[1].data() + head[1].size()) {
            return Refuse(fmt::format("the replay's format version '{}' is not a number", head[1]));
        }
    }
    // Tested before the game version and the body, because the rest of the file is read by this
    // format's rules.
    if (format != SortieRecord::kFormatVersion) {
        return Refuse(fmt::format("the replay is in format {}; this game plays format {} only",
                                  format, SortieRecord::kFormatVersion));
    }
    if (head[2] != gameVersion) {
        return Refuse(fmt::format(
            "the replay was recorded by game version {}; this is version {}, whose flight may "
            "differ",
            head[2], gameVersion));
    }
    SortieRecord r;
    r.formatVersion = format;
    // Copied before the loop, since the header words are views into the line that the next getline
    // overwrites.
    r.gameVersion = std::string(head[2]);
    bool ended = false;
    std::int64_t lineNumber = 1;
    std::int64_t lastStep = -1;
    std::int64_t lastFrame = -1;
    while (std::getline(in, line)) {
        ++lineNumber;
        const std::vector<std::string_view> words = Words(line);
        // A blank line counts as damage, and so does any line after the end line.
        if (words.empty() || ended) {
            return Refuse(fmt::format("line {} of the replay is damaged", lineNumber));
        }
        Fields f(words, 1);
        const std::string_view key = words[0];
        if (key == "mission") {
            r.mission = f.Enum<MissionId>();
            // The name is there for human readers: it must be present, but the number decides and
            // the two aren't compared.
            f.Word();
        } else if (key == "difficulty") {
            r.difficulty = f.Enum<GameDifficultyId>();
            f.Word();
        } else if (key == "setup") {
            r.setup = f.Setup();
        } else if (key == "seed") {
            r.seed = f.Integer<std::uint64_t>();
        } else if (key == "dt") {
            r.frameTime = f.Float();
        } else if (key == "flight") {
            r.flight = std::string(f.Word());
        } else if (key == "play") {
            r.playFrame = f.Integer<std::int64_t>();
            const std::string_view how = f.Word();
            if (how == "launch") {
                r.launchScene = std::string(f.Word());
            } else if (how != "menu") {
                return Refuse(fmt::format("line {} of the replay is damaged", lineNumber));
            }
        } else if (key == "began") {
            r.beganFrame = f.Integer<std::int64_t>();
        } else if (key == "f") {
            // A frame lasts at most a third of a second; a day of frames is plenty.
            constexpr std::size_t kMostFrames = 1u << 23;
            const float length = f.Float();
            const auto count = f.Integer<std::size_t>();
            // The negated range also turns away NaN, for which both comparisons are false. The
            // stored total stays at or below the limit, so the subtraction can't wrap, and a huge
            // count is refused before any memory is taken for it.
            if (!(length >= 0.0f && length <= 1.0f) || count == 0 ||
                count > kMostFrames - r.frameLengths.size()) {
                return Refuse(fmt::format("line {} of the replay is damaged", lineNumber));
            }
            r.frameLengths.insert(r.frameLengths.end(), count, length);
        } else if (key == "a") {
            StepAxes a;
            a.step = f.Integer<std::int64_t>();
            a.throttle = f.Float();
            a.yaw = f.Float();
            a.pitch = f.Float();
            a.roll = f.Float();
            // Steps must strictly rise, so a second entry for one step is refused. The replay
            // walks the axes with a cursor that moves forward only and depends on this order.
            if (a.step <= lastStep) {
                return Refuse(fmt::format("line {} of the replay is out of order", lineNumber));
            }
            lastStep = a.step;
            r.axes.push_back(a);
        } else if (key == "press") {
            SortiePress p;
            p.frame = f.Integer<std::int64_t>();
            p.step = f.Integer<std::int64_t>();
            const std::string_view phase = f.Word();
            p.inFrame = phase == "in";
            if (!p.inFrame && phase != "after") {
                return Refuse(fmt::format("line {} of the replay is damaged", lineNumber));
            }
            const std::string_view kind = f.Word();
            if (kind == "launch") {
                p.kind = SortiePressKind::Launch;
            } else if (kind == "add-drone") {
                p.kind = SortiePressKind::AddDrone;
            } else if (kind == "add-drone-after-failure") {
                p.kind = SortiePressKind::AddDroneAfterFailure;
            } else if (kind == "add-drone-rewarded") {
                p.kind = SortiePressKind::AddDroneRewarded;
            } else if (kind == "add-drone-after-failure-rewarded") {
                p.kind = SortiePressKind::AddDroneAfterFailureRewarded;
            } else if (kind == "add-drone-after-failure-ad-failed") {
                p.kind = SortiePressKind::AddDroneAfterFailureAdFailed;
            } else if (kind == "end") {
                p.kind = SortiePressKind::EndMission;
                p.showAd = f.Integer<int>() != 0;
            } else if (kind == "setup") {
                p.kind = SortiePressKind::Setup;
                p.setup = f.Setup();
            } else {
                return Refuse(fmt::format("line {} of the replay is damaged", lineNumber));
            }
            // Equal frames are fine, since several presses may fall in one frame; their order in
            // the file is then the order in which they are made.
            if (p.frame < lastFrame) {
                return Refuse(fmt::format("line {} of the replay is out of order", lineNumber));
            }
            lastFrame = p.frame;
            r.presses.push_back(p);
        } else if (key == "end") {
            r.endFrame = f.Integer<std::int64_t>();
            r.endStep = f.Integer<std::int64_t>();
            const auto result = engine::EnumFromString<MissionStatus>(f.Word());
            r.hits = f.Integer<int>();
            if (!result) {
                return Refuse(fmt::format("line {} of the replay is damaged", lineNumber));
            }
            r.result = *result;
            ended = true;
        } else {
            return Refuse(fmt::format("line {} of the replay is damaged", lineNumber));
        }
        // Catches what the branches let pass: missing, malformed or surplus words. Values already
        // put into the record don't matter, as the record is dropped with the refusal.
        if (!f.ok() || !f.AllRead()) {
            return Refuse(fmt::format("line {} of the replay is damaged", lineNumber));
        }
    }
    if (!ended) {
        return Refuse("the replay is cut short: it has no end line");
    }
    // Covers both a line that was absent, leaving the default, and one that spelled out the None
    // value.
    if (r.mission == MissionId::None || r.difficulty == GameDifficultyId::None) {
        return Refuse("the replay names no mission or no difficulty");
    }
    return ReplayLoad{std::move(r), {}};
}

ReplayLoad ReplayFile::Read(const std::filesystem::path& path, std::string_view gameVersion) {
    // Binary on both sides keeps the bytes as Format made them. Words doesn't strip a carriage
    // return, so it would cling to the last word of a line.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return Refuse(fmt::format("cannot open '{}'", path.string()));
    }
    std::ostringstream text;
    // An empty file sets the fail bit on the text stream, but its string is simply empty and Parse
    // refuses it with its own message.
    text << in.rdbuf();
    return Parse(text.str(), gameVersion);
}

// Replaces a file already at that path. A failed open leaves the stream in a failed state, the
// output is then ignored, and the result is false.
bool ReplayFile::Write(const SortieRecord& record, const std::filesystem::path& path) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << Format(record);
    return static_cast<bool>(out);
}

}  // namespace game
