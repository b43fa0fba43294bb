#pragma once
// The random service: one generator seeded from the clock and the system's entropy when the
// service is made, reseeded on demand (a recorded sortie draws again from its seed), and with its
// debug switch on every result on the log.

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "framework/core/ServiceBase.h"
#include "framework/services/IRandomService.h"
#include "framework/services/RandomSettings.h"

namespace norix {

class RandomService final : public ServiceBase, public IRandomService {
public:
    // Loads "Norix/RandomSettings".
    RandomService();

    void CheckSettings() override;

    std::int32_t GetRange(std::int32_t min, std::int32_t max) override;
    float GetRange(float min, float max) override;
    double GetRange(double min, double max) override;
    float GetRange(glm::vec2 range) override;
    std::int32_t GetRangeWithStrict(std::int32_t min, std::int32_t max) override;
    bool GetBool() override;
    bool GetBoolWithStrictByValue(std::int32_t value, std::int32_t min, std::int32_t max) override;
    bool GetBoolWithStrictByValue(float value, std::int32_t min, std::int32_t max) override;
    bool GetBoolWithStrictByValue(double value, std::int32_t min, std::int32_t max) override;
    float GetAngle(float min, float max) override;
    glm::vec3 GetInsideUnitSphere(float radius) override;
    std::string GetUid() override;
    std::string GetUidWithPrefix(std::string_view prefix) override;
    std::string GetName(std::int32_t lengthName) override;
    std::string GetNameWithPrefix(std::string_view prefix, std::int32_t lengthName) override;
    std::string GetNicknameFromList() override;
    std::uint64_t Seed() const override { return _seed; }
    void SetSeed(std::uint64_t seed) override;

private:
    double NextDouble();  // [0, 1)
    // A draw from [min, max], both within int32.
    std::int32_t Between(std::int64_t min, std::int64_t max);
    template <class T>
    bool ByValue(T value, std::int32_t min, std::int32_t max);
    void SettingsError(std::string_view field);
    void DebugResult(std::string_view result);

    const std::string _sourceSettings = "Norix/RandomSettings";
    const RandomSettings* _settings;
    std::uint64_t _seed;
    std::mt19937_64 _random;
    // The sphere draws come from a source of their own.
    std::mt19937_64 _platformRandom;
    // The alphabet cut into characters, so a name never splits a UTF-8 sequence.
    std::vector<std::string_view> _chars;
};

}  // namespace norix
