#pragma once
// Random values: integers in half-open or closed ranges, fractions in a range, coin flips and
// chances, a point in a sphere, unique identifiers, names from an alphabet and nicknames.

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "framework/core/INorixService.h"

namespace norix {

class IRandomService : public virtual INorixService {
public:
    // [min, max); min when the range is empty (max not above min).
    virtual std::int32_t GetRange(std::int32_t min, std::int32_t max) = 0;
    virtual float GetRange(float min, float max) = 0;
    virtual double GetRange(double min, double max) = 0;
    // From range.x to range.y, as the float form.
    virtual float GetRange(glm::vec2 range) = 0;
    // [min, max]; min when max is below min.
    virtual std::int32_t GetRangeWithStrict(std::int32_t min, std::int32_t max) = 0;
    virtual bool GetBool() = 0;
    // True when `value` is at least a draw from [min, max]: with (chance, 1, 100) true with
    // probability chance/100.
    virtual bool GetBoolWithStrictByValue(std::int32_t value, std::int32_t min,
                                          std::int32_t max) = 0;
    virtual bool GetBoolWithStrictByValue(float value, std::int32_t min, std::int32_t max) = 0;
    virtual bool GetBoolWithStrictByValue(double value, std::int32_t min, std::int32_t max) = 0;
    virtual float GetAngle(float min, float max) = 0;
    // Uniform inside the sphere of that radius around the origin.
    virtual glm::vec3 GetInsideUnitSphere(float radius) = 0;
    // A random (version 4) identifier, "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx" in lower case.
    virtual std::string GetUid() = 0;
    virtual std::string GetUidWithPrefix(std::string_view prefix) = 0;
    virtual std::string GetName(std::int32_t lengthName) = 0;
    virtual std::string GetNameWithPrefix(std::string_view prefix, std::int32_t lengthName) = 0;
    virtual std::string GetNicknameFromList() = 0;

    // The seed every draw since the last SetSeed comes from (the sphere source included), so a
    // recorded sortie can draw the same values again.
    virtual std::uint64_t Seed() const = 0;
    virtual void SetSeed(std::uint64_t seed) = 0;
    // A fresh seed: from the clock and the system's entropy, or, in a run that must repeat
    // itself (a headless run in lockstep, or one given --seed), the next of a sequence that
    // starts with the run.
    static std::uint64_t NewSeed();
};

}  // namespace norix
