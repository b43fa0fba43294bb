/*
 * Tests sound loading at three levels. The decoder turns WAV or Ogg bytes into 16-bit samples or
 * an error text, a clip wraps such samples with a channel count and rate, and the library finds
 * clip files under a folder and keeps what it has loaded. WAV input is built in memory so expected
 * samples can be worked out by hand, while Ogg input comes from a stored tone and is checked by
 * its measured properties.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioClipDecoder.h"
#include "engine/audio/AudioClipLibrary.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/ConsoleCapture.h"

namespace engine {
namespace {

using testing::Pcm16;
using testing::WavBytes;

// parent_path() steps up from the test data folder to its neighbour "engine". SORTIE_TEST_DATA
// must therefore have no trailing slash, or only the slash would be removed.
const std::filesystem::path kTone = std::filesystem::path(SORTIE_TEST_DATA).parent_path() /
                                    "engine" / "audio" / "data" / "Tone.ogg";

TEST(AudioClipDecoder, ReadsEveryWavEncodingAsSixteenBitSamples) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        int channels;
        std::vector<std::int16_t> samples;
    };
    const float floats[] = {0.5f, -1.0f, 2.0f};  // 2.0 is clipped
    // WavBytes takes raw bytes, so the floats are copied bit for bit; this matches the file format
    // on a little-endian host.
    std::vector<std::uint8_t> floatBytes(sizeof floats);
    std::memcpy(floatBytes.data(), floats, sizeof floats);
    // The 8-bit samples are unsigned around 0x80, so 0xFF gives (255 - 128) * 256 = 32512. Wider
    // integers keep their top 16 bits: 0x80FFFF becomes 0x80FF, which is -32513. Floats scale by
    // 32767, so 0.5 rounds to 16384 and -1.0 gives -32767, not -32768. A last byte too short for a
    // whole sample is dropped.
    const Case cases[] = {
        {"8-bit", WavBytes(1, 1, 8000, 8, {0x80, 0xFF, 0x00}), 1, {0, 32512, -32768}},
        {"16-bit stereo",
         WavBytes(1, 2, 44100, 16, Pcm16({1000, -1000, 32767, -32768})),
         2,
         {1000, -1000, 32767, -32768}},
        {"24-bit",
         WavBytes(1, 1, 48000, 24, {0x00, 0x34, 0x12, 0xFF, 0xFF, 0x80}),
         1,
         {0x1234, -32513}},
        {"32-bit", WavBytes(1, 1, 48000, 32, {0, 0, 0x34, 0x12}), 1, {0x1234}},
        {"float", WavBytes(3, 1, 48000, 32, floatBytes), 1, {16384, -32767, 32767}},
        {"extensible", WavBytes(0xFFFE, 1, 22050, 16, Pcm16({7, -7})), 1, {7, -7}},
        {"odd trailing byte", WavBytes(1, 1, 8000, 16, {0x10, 0x00, 0x20}), 1, {16}},
    };
    for (const Case& c : cases) {
        DecodedAudio audio;
        std::string error;
        ASSERT_TRUE(AudioClipDecoder::DecodeWav(c.file, audio, error)) << c.what << ": " << error;
        EXPECT_EQ(audio.channels, c.channels) << c.what;
        EXPECT_EQ(audio.samples, c.samples) << c.what;
    }
}

TEST(AudioClipDecoder, RefusesWhatItCannotPlay) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> file;
        const char* reason;
    };
    // With no samples the file ends in the 8-byte header of its data chunk, so cutting 8 bytes
    // leaves a format chunk and no data chunk at all.
    const std::vector<std::uint8_t> noData = [] {
        auto bytes = WavBytes(1, 1, 8000, 16, {});
        bytes.resize(bytes.size() - 8);  // drop the data chunk's header
        return bytes;
    }();
    const Case cases[] = {
        {"not a WAVE", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "RIFF"},
        {"no data chunk", noData, "no format or no data"},
        {"three channels", WavBytes(1, 3, 8000, 16, Pcm16({1, 2, 3})), "3 channels"},
        {"12-bit", WavBytes(1, 1, 8000, 12, {0, 0}), "12 bits"},
        {"A-law", WavBytes(6, 1, 8000, 8, {0}), "format 6"},
        {"no rate", WavBytes(1, 1, 0, 16, Pcm16({1})), "0 Hz"},
    };
    // The reason is matched as a part of the error text, so the rest of the wording may change,
    // but the offending value, such as "12 bits", must stay in it.
    for (const Case& c : cases) {
        DecodedAudio audio;
        std::string error;
        EXPECT_FALSE(AudioClipDecoder::DecodeWav(c.file, audio, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
    DecodedAudio audio;
    std::string error;
    const std::vector<std::uint8_t> junk(64, 0x42);
    EXPECT_FALSE(AudioClipDecoder::DecodeOgg(junk, audio, error));
}

TEST(AudioClip, DecodesOggVorbis) {
    const auto clip = AudioClip::LoadFile(kTone, "Tone");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_NEAR(clip->Length(), 0.25f, 0.01f);
    const auto samples = clip->Samples();
    const auto peak = *std::max_element(samples.begin(), samples.end());
    // Vorbis is lossy, so peak, length and crossings get a tolerance instead of exact sample
    // values.
    EXPECT_NEAR(peak, 16384, 1200) << "a sine at half of full scale";
    int crossings = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        // Zero counts as positive here, so a sample that lands exactly on zero does not add a
        // crossing of its own. A sine crosses twice per period: 440 * 0.25 * 2 = 220.
        crossings += (samples[i - 1] < 0) != (samples[i] < 0) ? 1 : 0;
    }
    EXPECT_NEAR(crossings, 220, 6) << "440 Hz for a quarter second";
}

TEST(AudioClip, MadeFromSamplesIsClippedAndTimed) {
    const float samples[] = {0.0f, 0.5f, 1.5f, -3.0f, std::nanf(""), -0.25f};
    const auto clip = AudioClip::FromSamples("Made", samples, 2, 100);
    EXPECT_EQ(clip->Frames(), 3u);
    EXPECT_FLOAT_EQ(clip->Length(), 0.03f);
    EXPECT_EQ(std::vector<std::int16_t>(clip->Samples().begin(), clip->Samples().end()),
              (std::vector<std::int16_t>{0, 16384, 32767, -32767, 0, -8192}));
    EXPECT_EQ(clip->Buffer(), 0u) << "no device, no buffer";
    EXPECT_TRUE(clip->ResourcePath().empty());
}

TEST(AudioClipLibrary, FindsClipsByPathOnceAndReportsMissingOnesOnce) {
    testing::TempDir resources;
    testing::WriteBytes(resources / "Sounds" / "Beep.wav",
                        WavBytes(1, 1, 8000, 16, Pcm16(std::vector<std::int16_t>(800, 100))));
    std::filesystem::copy_file(kTone, resources / "Sounds" / "Tone.ogg");
    AudioClipLibrary library(resources.Path());
    // Capturing starts before the first load, so the error counts below cover all of the library's
    // lookups.
    testing::ConsoleCapture console;
    const auto beep = library.Load("Sounds/Beep");
    ASSERT_NE(beep, nullptr);
    EXPECT_EQ(beep->ResourcePath(), "Sounds/Beep");
    EXPECT_EQ(beep->Name(), "Beep");
    EXPECT_FLOAT_EQ(beep->Length(), 0.1f);
    // This compares pointers: a second load must return the very same clip, not an equal one.
    EXPECT_EQ(library.Load("Sounds/Beep"), beep) << "decoded once, shared";
    EXPECT_NE(library.Load("Sounds/Tone"), nullptr) << "falls back to .ogg";
    EXPECT_NE(library.Load("Sounds/Tone.ogg"), nullptr) << "an extension is taken as given";
    EXPECT_EQ(console.Count(LogKind::Error), 0);
    EXPECT_EQ(library.Load("Sounds/Missing"), nullptr);
    EXPECT_EQ(library.Load("Sounds/Missing"), nullptr);
    EXPECT_EQ(library.Load("../Sounds/Beep"), nullptr);
    // Three failed loads give two errors, because the repeated "Sounds/Missing" is reported once
    // and the path that climbs out of the folder adds the other.
    EXPECT_EQ(console.Count(LogKind::Error), 2) << "one line per bad path";
}

}  // namespace
}  // namespace engine
