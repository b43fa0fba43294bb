// --audio-out: the WAV writer (its header right at every whole second and at the end, refusals
// with their reason) and the module's recording, which renders exactly the samples of the game
// time each frame advanced, whatever the frames' lengths, and the mix of the sources that play.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/CommandLine.h"
#include "tests/engine/audio/AudioTestSupport.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// An empty vector stands for a file that could not be opened as well as for an empty one, so the
// first caller asserts the size before it indexes. Binary mode keeps the byte count equal to the
// size on disk.
std::vector<char> Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads four bytes as little-endian, the order of WAV's size fields, starting from the highest at
// `at + 3`. The bytes C0 12 00 00 build up as 0, 0, 0x12, 0x12C0, which is 4800. The cast to
// uint8_t matters where char is signed: C0 would otherwise widen to a negative number and set all
// the upper bits. Nothing checks the range, so the caller must have `at + 4` bytes.
std::uint32_t U32At(const std::vector<char>& bytes, std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) {
        v = (v << 8) | static_cast<std::uint8_t>(bytes[at + static_cast<std::size_t>(i)]);
    }
    return v;
}

TEST(AudioOut, IsAnOptionOfTheCommandLineThatNeedsAFileName) {
    struct Case {
        std::vector<std::string_view> args;
        bool ok;
    };
    // The second case puts the option last and gives its file a folder; only the file name is
    // compared below, so both good cases expect the same "mix.wav". A missing value and an empty
    // one must be refused with the same message.
    const Case cases[] = {
        {{"--audio-out", "mix.wav"}, true},
        {{"--headless", "--mute", "--audio-out", "out/mix.wav"}, true},
        {{"--audio-out"}, false},
        {{"--audio-out", ""}, false},
    };
    for (const Case& c : cases) {
        const CommandLine parsed = CommandLine::Parse(c.args);
        EXPECT_EQ(parsed.error.empty(), c.ok) << parsed.error;
        if (c.ok) {
            // Ends the test before the next line would dereference an empty optional.
            ASSERT_TRUE(parsed.options.audioOut.has_value());
            EXPECT_EQ(parsed.options.audioOut->filename(), "mix.wav");
        } else {
            EXPECT_EQ(parsed.error, "option --audio-out needs a file name");
        }
    }
    EXPECT_FALSE(CommandLine::Parse({}).options.audioOut.has_value());
    EXPECT_NE(CommandLine::Usage().find("--audio-out FILE"), std::string::npos);
}

TEST(WavWriter, KeepsItsHeaderRightEverySecondAndAtTheEnd) {
    testing::TempDir dir;
    const auto file = dir.Path() / "out.wav";
    WavWriter writer;
    std::string error;
    // Two channels of 16-bit samples make 4 bytes a frame, and at 1000 Hz a second is 1000 frames,
    // which keeps the sizes below easy to work out.
    ASSERT_TRUE(writer.Open(file, 2, 1000, error)) << error;
    std::vector<std::int16_t> block(2 * 600);
    for (std::size_t i = 0; i < block.size(); ++i) {
        block[i] = static_cast<std::int16_t>(i);
    }
    ASSERT_TRUE(writer.Write(block));
    // The first block stops at 600 frames, short of a second; this one crosses frame 1000 and so
    // brings the header up to date, with all 1200 frames counted and not just the whole second.
    ASSERT_TRUE(writer.Write(block));  // 1200 frames: past one second
    // A run cut off here leaves a file that plays its first whole second at least.
    const auto cut = Bytes(file);
    // The file is read while the writer still has it open, so samples and header must both have
    // reached the disk by now. The 44 bytes are the header before the samples.
    ASSERT_GE(cut.size(), 44u + 4 * 1200);
    EXPECT_EQ(U32At(cut, 40), 4u * 1200) << "the data size after the second's fix-up";
    // The RIFF size at offset 4 leaves out its own first 8 bytes: 44 - 8 + 4800 = 4836.
    EXPECT_EQ(U32At(cut, 4), 36u + 4 * 1200);

    // Only 100 more frames, 1300 in all, so no further second is completed and the last sizes
    // depend on Close.
    ASSERT_TRUE(writer.Write(std::span<const std::int16_t>(block.data(), 2 * 100)));
    ASSERT_TRUE(writer.Close());
    const auto clip = AudioClip::LoadFile(file, "out");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 1000);
    EXPECT_EQ(clip->Frames(), 1300u) << "nothing lost at the end";
    // Index 2405 lies 5 samples into the third block, which started again from block[0], so the
    // value is 5 only if the blocks follow each other without a gap.
    EXPECT_EQ(clip->Samples()[2 * 1200 + 5], 5) << "the samples as written";
    const auto whole = Bytes(file);
    EXPECT_EQ(U32At(whole, 40), 4u * 1300);
    EXPECT_EQ(whole.size(), 44u + 4 * 1300);
}

TEST(WavWriter, RefusesAFileItCannotCreateWithTheReason) {
    testing::TempDir dir;
    struct Case {
        std::filesystem::path file;
        std::string_view says;
    };
    const Case cases[] = {
        {dir.Path() / "missing" / "out.wav", "No such file or directory"},
        {dir.Path(), "is a folder"},
    };
    // Each case gets a fresh writer, so a refusal cannot be the result of an earlier one. The
    // message has to carry both the reason and the path.
    for (const Case& c : cases) {
        WavWriter writer;
        std::string error;
        EXPECT_FALSE(writer.Open(c.file, 2, 48000, error));
        EXPECT_FALSE(writer.IsOpen());
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_NE(error.find(c.file.string()), std::string::npos) << "names the file: " << error;
    }
}

// A headless engine recording into `file` with the test's own assets.
EngineOptions Recording(const std::filesystem::path& data, const std::filesystem::path& file) {
    EngineOptions options = testing::TestEngineOptions(data);
    options.audioOut = file;
    options.mute = true;  // no speakers either way; the file still gets the mix
    return options;
}

TEST(AudioRecording, RendersExactlyTheSamplesOfTheGameTimeOfUnevenFrames) {
    testing::TempDir dir;
    const auto file = dir.Path() / "mix.wav";
    // A windowed run's frames: uneven, one long stall, one of no time at all.
    const std::array<float, 6> frames{1.0f / 60.0f, 1.0f / 144.0f, 0.1f,
                                      0.0f,         1.0f / 61.0f,  1.0f / 120.0f};
    // Summed in double from the same floats the engine is given. The count is compared with the
    // running total and not frame by frame: at 44100 Hz, for instance, 1/144 s is 306.25 samples,
    // and dropping the fraction each time would fall steadily behind.
    double seconds = 0.0;
    std::uint64_t written = 0;
    {
        // The engine lives in an inner scope so that it is gone, and the recording finished,
        // before the file is loaded. `audio` must not be used after that, which is why the count
        // is copied out to `written`.
        Engine engine(Recording(dir.Path() / "data", file));
        AudioModule* audio = AudioModule::Current();
        ASSERT_NE(audio, nullptr);
        if (!audio->IsRecording()) {
            GTEST_SKIP() << "this OpenAL has no loopback device";
        }
        EXPECT_TRUE(audio->HasDevice()) << "with --mute too: the loopback device mixes";
        // 40 rounds of six frames come to about 5.9 s of game time, so the recording passes
        // several whole seconds, where the header is rewritten.
        for (int round = 0; round < 40; ++round) {
            for (const float frame : frames) {
                engine.Step(frame);
                seconds += frame;
                EXPECT_EQ(
                    audio->RecordedFrames(),
                    static_cast<std::uint64_t>(std::floor(seconds * AudioRecorder::kSampleRate)))
                    << "after " << seconds << " s";
            }
        }
        written = audio->RecordedFrames();
    }
    const auto clip = AudioClip::LoadFile(file, "mix");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Frames(), written) << "every frame rendered is in the file";
    EXPECT_EQ(clip->SampleRate(), AudioRecorder::kSampleRate);
    EXPECT_EQ(clip->Channels(), 2);
}

TEST(AudioRecording, HoldsTheMixOfWhatPlaysAtItsLevel) {
    testing::TempDir dir;
    const auto file = dir.Path() / "mix.wav";
    std::uint64_t startedAt = 0;
    std::uint64_t stoppedAt = 0;
    {
        Engine engine(Recording(dir.Path() / "data", file));
        AudioModule* audio = AudioModule::Current();
        if (audio == nullptr || !audio->IsRecording()) {
            GTEST_SKIP() << "this OpenAL has no loopback device";
        }
        GameObject& object = GameObject::Create("Speaker");
        // Inactive while it is set up, because a source plays on awake unless told otherwise and
        // the first stretch must stay silent.
        object.SetActive(false);
        auto& source = object.AddComponent<AudioSource>();
        source.SetPlayOnAwake(false);
        source.SetLoop(true);
        source.SetVolume(0.5f);
        // One second at 480 Hz holds exactly 480 periods, so the loop joins without a jump in the
        // waveform.
        source.SetClip(
            AudioClip::FromSamples("Tone", testing::Sine(480.0f, 1.0f, AudioRecorder::kSampleRate),
                                   1, AudioRecorder::kSampleRate));
        object.SetActive(true);
        // Each of the three stretches, before, during and after the tone, is 60 frames of 1/120 s:
        // half a second.
        for (int i = 0; i < 60; ++i) {
            engine.Step(1.0f / 120.0f);
        }
        startedAt = audio->RecordedFrames();
        source.Play();
        for (int i = 0; i < 60; ++i) {
            engine.Step(1.0f / 120.0f);
        }
        stoppedAt = audio->RecordedFrames();
        source.Stop();
        for (int i = 0; i < 60; ++i) {
            engine.Step(1.0f / 120.0f);
        }
    }
    const auto clip = AudioClip::LoadFile(file, "mix");
    ASSERT_NE(clip, nullptr);
    std::vector<float> left(clip->Frames());
    for (std::size_t i = 0; i < left.size(); ++i) {
        // Samples are interleaved left, right, so even indices are the left ear; the division
        // brings them into -1..1.
        left[i] = clip->Samples()[2 * i] / 32768.0f;
    }
    const auto rms = [&](std::uint64_t from, std::uint64_t to) {
        return testing::Rms(std::span<const float>(left).subspan(from, to - from));
    };
    EXPECT_LT(rms(0, startedAt), 1e-4f) << "silence before the tone";
    // A 0.5 sine at volume 0.5, flat: RMS 0.25 / sqrt(2) in each ear of a centred source.
    const float playing = rms(startedAt + 2400, stoppedAt);
    EXPECT_GT(playing, 0.05f);
    EXPECT_LT(playing, 0.25f);
    EXPECT_LT(rms(stoppedAt + 2400, left.size()), 1e-4f) << "and after it stopped";
}

}  // namespace
}  // namespace engine
