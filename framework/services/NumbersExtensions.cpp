/*
 * Formats numbers through the registered INumbersService and rounds doubles to a given number of
 * decimals. The service is looked up on each call, and a missing container or service falls back
 * to the plain default text.
 */
#include "framework/services/NumbersExtensions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "framework/core/Service.h"
#include "framework/services/CompositeFormat.h"
#include "framework/services/INumbersService.h"

namespace norix {

namespace {

// Beyond this a double has no fractional digits left to round.
constexpr double kRoundLimit = 1e16;
constexpr int kMaxDigits = 15;

std::string Format(double num) {
    Service* container = Service::Container();
    INumbersService* numbers =
        container != nullptr ? container->GetSingle<INumbersService>() : nullptr;
    return numbers != nullptr ? numbers->GetFormat(num) : CompositeFormat::Format("{0}", num);
}

}  // namespace

std::string NumbersExtensions::ToNumsFormat(std::int32_t num) {
    return Format(static_cast<double>(num));
}

std::string NumbersExtensions::ToNumsFormat(double num) {
    return Format(num);
}

double NumbersExtensions::ToRound(double num, int digits) {
    static constexpr std::array<double, kMaxDigits + 1> kPowers{
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    // Keeps the index inside kPowers: a request for 20 digits is served as 15.
    digits = std::clamp(digits, 0, kMaxDigits);
    // Written as a negated less-than so that NaN, which fails the comparison, is returned
    // unchanged as well.
    if (!(std::abs(num) < kRoundLimit)) {
        return num;
    }
    const double power = kPowers[static_cast<std::size_t>(digits)];
    // nearbyint rounds halves to even in the default rounding mode.
    return std::nearbyint(num * power) / power;
}

}  // namespace norix
