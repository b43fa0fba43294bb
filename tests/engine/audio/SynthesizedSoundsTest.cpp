// The sounds scripts/make-sounds writes into Assets/Resources/Audio, each checked once: its
// length, a level that is heard and never clips, and the property that tells it from the others
// (where its strongest tone lies, or how bright it is: the spectral centroid). Loops must close
// on themselves without a click.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

// The centroid is the mean frequency weighted by magnitude, so it rises with brightness even where
// no single tone stands out.
struct Spectrum {
    float centroid = 0.0f;  // Hz
    float dominant = 0.0f;  // Hz of the strongest bin
};

// An in-place radix-2 transform without scaling. The size must be a power of two, since both loops
// below rely on halving it evenly.
void Fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the elements into bit-reversed order, which the passes below need as input. `j` counts
    // with its bits mirrored: for n = 8 it runs 4, 2, 6 as i runs 1, 2, 3. Swapping only when i <
    // j keeps a pair from being swapped back.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) {
            j ^= bit;
        }
        j ^= bit;
        if (i < j) {
            std::swap(a[i], a[j]);
        }
    }
    // Each pass joins neighbouring transforms of len / 2 into one of len, until a single one
    // covers the array. `t` steps through the powers of `w`, the angle that the second half is
    // turned by.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2.0 * std::numbers::pi / len);
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> t(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const std::complex<double> u = a[i + k];
                const std::complex<double> v = a[i + k + len / 2] * t;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                t *= w;
            }
        }
    }
}

// Of the first 2^15 samples (the whole clip if shorter, padded with silence), Hann-windowed.
Spectrum SpectrumOf(const AudioClip& clip) {
    constexpr std::size_t kSize = 1 << 15;
    const auto samples = clip.Samples();
    std::vector<std::complex<double>> bins(kSize);
    const std::size_t used = std::min(kSize, samples.size());
    for (std::size_t i = 0; i < used; ++i) {
        // Fading the samples in and out keeps a cut in the middle of a wave from spreading over
        // all the bins, which would pull the centroid upwards.
        const double hann = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * i / (kSize - 1));
        bins[i] = hann * samples[i] / 32768.0;
    }
    Fft(bins);
    double weighted = 0.0;
    double total = 0.0;
    // Below any magnitude, so the first bin is always taken, even in a silent clip. On a tie the
    // lower frequency stays.
    double strongest = -1.0;
    Spectrum out;
    // Bin 0 is the constant offset and no tone, and the upper half mirrors the lower one for real
    // samples. At 44100 Hz, for instance, bins lie about 1.35 Hz apart, so bin 100 stands for
    // about 135 Hz.
    for (std::size_t k = 1; k < kSize / 2; ++k) {
        const double hz = static_cast<double>(k) * clip.SampleRate() / kSize;
        const double magnitude = std::abs(bins[k]);
        weighted += hz * magnitude;
        total += magnitude;
        if (magnitude > strongest) {
            strongest = magnitude;
            out.dominant = static_cast<float>(hz);
        }
    }
    // A silent clip has no weights to divide by and gets 0.
    out.centroid = total > 0.0 ? static_cast<float>(weighted / total) : 0.0f;
    return out;
}

// The strongest bin suits sounds with a clear tone; for noise that bin is largely chance, and the
// centroid is the steadier measure.
enum class Measure { Dominant, Centroid };

struct Sound {
    // Relative to the audio folder and without the extension, which the test adds. Both pairs of
    // limits include their ends.
    const char* path;
    float minSeconds, maxSeconds;
    bool loop;
    Measure measure;
    float low, high;  // Hz
    const char* why;
};

// Ranges that say what each sound is for; neighbours in a group do not overlap.
const Sound kSounds[] = {
    {"Drones/StrikerMotor", 1.5f, 3.0f, true, Measure::Centroid, 900, 1500, "a lighter buzz"},
    {"Drones/KamikazeMotor", 1.5f, 3.0f, true, Measure::Centroid, 400, 900,
     "lower and heavier than the striker"},
    {"Drones/Wind", 2.0f, 4.0f, true, Measure::Centroid, 500, 1500, "broad rushing noise"},
    {"Drones/ReceiverHiss", 1.5f, 3.0f, true, Measure::Centroid, 3000, 8000,
     "bright static, above the wind"},
    {"Drones/ScoutHum", 1.5f, 3.0f, true, Measure::Dominant, 300, 340, "a high thin whine"},
    {"Drones/ScoutDroneExplosion", 1.0f, 2.5f, false, Measure::Dominant, 20, 120,
     "a distant low thud"},
    {"Vehicles/Engine", 1.5f, 3.0f, true, Measure::Dominant, 25, 100, "a diesel's low firing"},
    {"Vehicles/Tracks", 1.5f, 3.0f, true, Measure::Centroid, 3000, 10000, "metal knocks"},
    {"Explosions/Near", 1.5f, 3.5f, false, Measure::Centroid, 5000, 10000,
     "a crack with its highs"},
    {"Explosions/Far", 2.5f, 5.0f, false, Measure::Centroid, 1500, 5000,
     "duller: distance took the highs"},
    {"Explosions/Debris", 1.8f, 3.0f, false, Measure::Dominant, 800, 2700,
     "pieces of metal ringing among thuds of earth"},
    {"Vehicles/Fire", 3.0f, 5.0f, true, Measure::Dominant, 40, 420, "a low roar with crackles"},
    {"Warnings/LowBattery", 0.2f, 0.8f, false, Measure::Dominant, 600, 900, "two falling beeps"},
    {"Warnings/LandNow", 0.2f, 0.8f, false, Measure::Dominant, 1200, 1450, "quick high beeps"},
    {"Warnings/NoSignal", 0.3f, 1.0f, false, Measure::Dominant, 300, 1000,
     "a falling sweep in static"},
    {"Warnings/Interference", 0.2f, 0.8f, false, Measure::Centroid, 5000, 12000,
     "crackle, no tone"},
    {"Warnings/PropellersDestroyed", 0.3f, 1.0f, false, Measure::Dominant, 500, 760,
     "a harsh two-tone alarm"},
    {"UI/Click", 0.01f, 0.08f, false, Measure::Dominant, 2000, 3000, "a short tick"},
    {"UI/ResultWin", 0.8f, 2.0f, false, Measure::Dominant, 500, 1100, "a rising major chord"},
    {"UI/ResultLose", 0.8f, 2.0f, false, Measure::Dominant, 200, 420, "a falling, lower one"},
    {"Music/MenuTheme", 15.0f, 60.0f, true, Measure::Centroid, 150, 600, "soft low chords"},
    {"Music/MissionAmbience", 15.0f, 60.0f, true, Measure::Dominant, 40, 70,
     "a low drone under wind"},
};

TEST(SynthesizedSounds, EachHasItsLengthALevelWithoutClippingAndItsOwnSound) {
    const std::filesystem::path root =
        std::filesystem::path(SORTIE_REAL_ASSETS) / "Resources" / "Audio";
    for (const Sound& sound : kSounds) {
        SCOPED_TRACE(sound.path);
        const auto clip =
            AudioClip::LoadFile(root / (std::string(sound.path) + ".wav"), sound.path);
        // A fatal check, as everything below uses the clip: one missing file ends the test for the
        // remaining sounds too.
        ASSERT_NE(clip, nullptr) << "the script wrote it";
        EXPECT_EQ(clip->Channels(), 1) << "mono: the engine places it in the world";
        EXPECT_GE(clip->Length(), sound.minSeconds);
        EXPECT_LE(clip->Length(), sound.maxSeconds);

        const auto samples = clip->Samples();
        int peak = 0;
        // The widest jump between neighbouring samples, taken as the clip's own measure of what
        // passes without a click. The subtraction is done in int, so a jump across the full 16-bit
        // range does not overflow.
        int largestStep = 0;
        for (std::size_t i = 0; i < samples.size(); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
            if (i > 0) {
                largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
            }
        }
        EXPECT_LT(peak, 32440) << "below 0.99 of full scale: it never clips";
        // At least a fifth of full scale, a peak above 6553.
        EXPECT_GT(peak, 32768 / 5) << "loud enough to be worth its group's level";
        if (sound.loop) {
            // When a loop repeats, the last sample is followed directly by the first, so this
            // difference is the step heard at the seam. One-shot sounds are spared the check.
            EXPECT_LE(std::abs(samples.back() - samples.front()), largestStep)
                << "the loop's seam is no bigger a step than any inside it: no click";
        }

        // Covers the first 32768 samples only, so the long music loops are judged by their
        // opening.
        const Spectrum spectrum = SpectrumOf(*clip);
        const float hz = sound.measure == Measure::Dominant ? spectrum.dominant : spectrum.centroid;
        EXPECT_GE(hz, sound.low) << sound.why;
        EXPECT_LE(hz, sound.high) << sound.why;
    }
}

}  // namespace
}  // namespace engine
