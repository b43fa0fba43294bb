/*
 * Draws numbers, chances, names and points from two seeded generators. Integer draws go through
 * Between and fractional ones through NextDouble, both on _random, while sphere points use
 * _platformRandom and uids take the system's entropy. The same seed and the same sequence of calls
 * repeat the results of a generator, so adding, removing or reordering a draw changes what that
 * generator gives afterwards.
 */
#include "framework/services/RandomService.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <memory>

#include "engine/core/EngineOptions.h"
#include "engine/core/IEngine.h"
#include "framework/core/ResourcesExtensions.h"
#include "framework/core/Service.h"
#include "framework/services/CompositeFormat.h"

namespace norix {

namespace {

// One step of a well-mixed sequence: neighbouring inputs give unrelated seeds.
std::uint64_t SplitMix64(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

const RandomSettings& Defaults() {
    static const RandomSettings defaults;
    return defaults;
}

// The sphere source's seed, far from the main one so the two streams never coincide.
std::uint64_t SphereSeed(std::uint64_t seed) {
    return seed ^ 0x9E3779B97F4A7C15ull;
}

// Cuts UTF-8 text before each byte that is not a continuation byte (10xxxxxx). A one-byte letter
// followed by a two-byte one gives views of lengths 1 and 2, and empty text gives none. The views
// point into the caller's text, which must outlive them unchanged.
std::vector<std::string_view> Characters(std::string_view text) {
    std::vector<std::string_view> characters;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= text.size(); ++i) {
        // The end test comes first, so text[i] is not read one past the last byte.
        if (i == text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            characters.push_back(text.substr(start, i - start));
            start = i;
        }
    }
    return characters;
}

}  // namespace

// With a seed option, or in a headless run that is not paced, the seed comes only from the options
// and the engine's draw, without clock or entropy, so such runs can be repeated. A seed option of
// 0 counts as given, because the test is for presence and not for value.
std::uint64_t IRandomService::NewSeed() {
    if (engine::IEngine::HasCurrent()) {
        engine::IEngine& engine = engine::IEngine::Current();
        const engine::EngineOptions& options = engine.Options();
        if (options.seed || (options.headless && !options.paced)) {
            constexpr std::uint64_t kHeadlessSeed = 1;
            return SplitMix64(options.seed.value_or(kHeadlessSeed) + engine.NextSeedDraw());
        }
    }
    std::random_device entropy;
    const auto now = static_cast<std::uint64_t>(
        std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // One call of the entropy source yields 32 bits, so two are joined to fill all 64 before the
    // clock is mixed in.
    return now ^ (static_cast<std::uint64_t>(entropy()) << 32 | entropy());
}

// _seed is declared before both generators and is therefore set when they are built from it.
RandomService::RandomService()
    : _settings(ResourcesExtensions::LoadResources<RandomSettings>(_sourceSettings)),
      _seed(NewSeed()),
      _random(_seed),
      _platformRandom(SphereSeed(_seed)) {
    if (_settings == nullptr) {
        _settings = &Defaults();
    }
    // The views refer to the Chars string inside the settings object, so that string must not
    // change while the service is in use.
    _chars = Characters(_settings->Chars);
}

// Restarts both generators. The distributions are local to each draw, so nothing from before the
// call leaks into the new sequence.
void RandomService::SetSeed(std::uint64_t seed) {
    _seed = seed;
    _random.seed(seed);
    _platformRandom.seed(SphereSeed(seed));
}

void RandomService::SettingsError(std::string_view field) {
    Error(fmt::format("'{}' cannot be null or empty. Correct the settings file '{}'", field,
                      _sourceSettings));
}

void RandomService::CheckSettings() {
    if (_settings->Chars.empty()) {
        SettingsError("Chars");
    }
    if (_settings->Nicknames.empty()) {
        SettingsError("Nicknames");
    }
}

void RandomService::DebugResult(std::string_view result) {
    if (_settings->Debug) {
        Debug("Random result '" + std::string(result) + "'");
    }
}

double RandomService::NextDouble() {
    // The top 53 bits make every double of [0, 1) equally likely and 1 impossible.
    return static_cast<double>(_random() >> 11) * 0x1.0p-53;
}

std::int32_t RandomService::Between(std::int64_t min, std::int64_t max) {
    // An empty or reversed range gives min and leaves the generator where it was. The distribution
    // below requires min <= max.
    if (max <= min) {
        return static_cast<std::int32_t>(min);
    }
    std::uniform_int_distribution<std::int64_t> draw(min, max);
    return static_cast<std::int32_t>(draw(_random));
}

std::int32_t RandomService::GetRange(std::int32_t min, std::int32_t max) {
    // The upper bound is exclusive: 0 and 3 give 0, 1 or 2, while 5 and 5 give 5. Widening to 64
    // bits first keeps the subtraction from overflowing at the lowest integer.
    const std::int32_t result = Between(min, static_cast<std::int64_t>(max) - 1);
    if (_settings->Debug) {
        Debug(CompositeFormat::Format("Random result '{0}', range '{1}, {2}'", result, min, max));
    }
    return result;
}

float RandomService::GetRange(float min, float max) {
    const float span = max - min;
    // The narrowing to float can round up, so max itself may come out. With max below min the
    // result runs downwards from min.
    const float result = min + static_cast<float>(NextDouble() * static_cast<double>(span));
    if (_settings->Debug) {
        Debug(CompositeFormat::Format("Random result '{0}', range '{1}, {2}'", result, min, max));
    }
    return result;
}

double RandomService::GetRange(double min, double max) {
    const double result = min + (max - min) * NextDouble();
    if (_settings->Debug) {
        Debug(CompositeFormat::Format("Random result '{0}', range '{1}, {2}'", result, min, max));
    }
    return result;
}

float RandomService::GetRange(glm::vec2 range) {
    return GetRange(range.x, range.y);
}

std::int32_t RandomService::GetRangeWithStrict(std::int32_t min, std::int32_t max) {
    // Drawn over 64 bits, so max may be the largest integer.
    const std::int32_t result = Between(min, max);
    if (_settings->Debug) {
        Debug(CompositeFormat::Format("Random result '{0}', strict range '{1}, {2}'", result, min,
                                      max));
    }
    return result;
}

bool RandomService::GetBool() {
    // Takes one draw from the main generator. With Debug on it logs twice, once in
    // GetRangeWithStrict and once here.
    const bool result = GetRangeWithStrict(0, 1) == 1;
    if (_settings->Debug) {
        Debug(CompositeFormat::Format("Random result '{0}', strict range 'TRUE, FALSE'", result));
    }
    return result;
}

// A chance test with both bounds included: value 30 over 1 to 100 is true for 30 of 100 draws, but
// over 0 to 100 for 31 of 101. For min <= max, a value below min always fails and one at or above
// max always passes. The draw is converted to T, so a fractional value keeps its fraction in the
// comparison.
template <class T>
bool RandomService::ByValue(T value, std::int32_t min, std::int32_t max) {
    const std::int32_t draw = GetRangeWithStrict(min, max);
    const bool result = value >= static_cast<T>(draw);
    if (_settings->Debug) {
        Debug(CompositeFormat::Format("Random result '{0}', random <= value '{1} <= {2}'", result,
                                      draw, value));
    }
    return result;
}

bool RandomService::GetBoolWithStrictByValue(std::int32_t value, std::int32_t min,
                                             std::int32_t max) {
    return ByValue(value, min, max);
}

bool RandomService::GetBoolWithStrictByValue(float value, std::int32_t min, std::int32_t max) {
    return ByValue(value, min, max);
}

bool RandomService::GetBoolWithStrictByValue(double value, std::int32_t min, std::int32_t max) {
    return ByValue(value, min, max);
}

float RandomService::GetAngle(float min, float max) {
    return GetRange(min, max);
}

// About half of the cube's points are kept, so the number of draws varies from call to call. They
// come from _platformRandom, which leaves the main sequence undisturbed.
glm::vec3 RandomService::GetInsideUnitSphere(float radius) {
    std::uniform_real_distribution<float> coordinate(-1.0f, 1.0f);
    glm::vec3 unit{};
    // Points of the cube outside the sphere are thrown away, so the rest are uniform in it.
    do {
        // Braces evaluate their items from left to right, so a seed always assigns its draws to x,
        // y and z in that order.
        unit = {coordinate(_platformRandom), coordinate(_platformRandom),
                coordinate(_platformRandom)};
    } while (unit.x * unit.x + unit.y * unit.y + unit.z * unit.z > 1.0f);
    const glm::vec3 result = unit * radius;
    if (_settings->Debug) {
        Debug(CompositeFormat::Format(
            "Random result '({0:F2}, {1:F2}, {2:F2})', inside unit sphere '({3:F2}, {4:F2}, "
            "{5:F2})', radius '{6}'",
            result.x, result.y, result.z, unit.x, unit.y, unit.z, radius));
    }
    return result;
}

std::string RandomService::GetUid() {
    return GetUidWithPrefix({});
}

// Uses neither generator, so SetSeed does not make uids repeat and making one does not shift other
// draws.
std::string RandomService::GetUidWithPrefix(std::string_view prefix) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::random_device entropy;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t word = entropy();
        for (std::size_t k = 0; k < 4; ++k) {
            bytes[i + k] = static_cast<std::uint8_t>(word >> (8 * k));
        }
    }
    // The masks keep the random low bits: 0xAB becomes 0x4B here, and 0xFF becomes 0xBF on the
    // next line.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string result(prefix);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Dashes before these bytes give the usual 8-4-4-4-12 grouping of hex digits.
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            result += '-';
        }
        result += kHex[bytes[i] >> 4];
        result += kHex[bytes[i] & 0x0F];
    }
    DebugResult(result);
    return result;
}

std::string RandomService::GetName(std::int32_t lengthName) {
    return GetNameWithPrefix({}, lengthName);
}

// The length counts characters, not bytes, and leaves out the prefix. A length of zero or less, or
// an empty alphabet, returns the prefix alone.
std::string RandomService::GetNameWithPrefix(std::string_view prefix, std::int32_t lengthName) {
    std::string result(prefix);
    if (!_chars.empty()) {
        for (std::int32_t i = 0; i < lengthName; ++i) {
            result += _chars[static_cast<std::size_t>(
                GetRange(0, static_cast<std::int32_t>(_chars.size())))];
        }
    }
    DebugResult(result);
    return result;
}

// An empty list gives an empty string without a draw. A nickname listed twice is twice as likely
// as one listed once.
std::string RandomService::GetNicknameFromList() {
    const auto& nicknames = _settings->Nicknames;
    if (nicknames.empty()) {
        return {};
    }
    const std::string& result = nicknames[static_cast<std::size_t>(
        GetRange(0, static_cast<std::int32_t>(nicknames.size())))];
    DebugResult(result);
    return result;
}

}  // namespace norix
