// Random values: range and chance bounds, identifiers, names from the alphabet, the nickname
// list, and the result lines.
#include "framework/services/RandomService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <limits>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "engine/scene/Resources.h"
#include "tests/framework/services/ServicesTestContainer.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/FrameworkTestEngine.h"

namespace norix::servicestest {
namespace {

// Enough draws to make the random checks dependable: an event with a chance of 1 in 100 stays out
// of all 2000 with a probability of about 2 in a billion.
constexpr int kDraws = 2000;

class RandomServiceTest : public ::testing::Test {
protected:
    testing::FrameworkTestEngine _engine;
    engine::testing::ConsoleCapture _console;
    // Declared after the engine, so the test assets are in place when it is built and still there
    // when it is destroyed.
    RandomService _random;  // "Norix/RandomSettings" of the test assets has Debug on
};

// The integer GetRange leaves out its upper bound and GetRangeWithStrict includes it: -2 to 2
// yields four values from the first and five from the second. The float ranges may return either
// bound, while the double range stays below its upper one.
TEST_F(RandomServiceTest, RangesKeepTheirBounds) {
    std::set<int> halfOpen;
    std::set<int> closed;
    for (int i = 0; i < kDraws; ++i) {
        EXPECT_EQ(_random.GetRange(5, 5), 5);
        EXPECT_EQ(_random.GetRange(0, 1), 0);
        EXPECT_EQ(_random.GetRange(7, 3), 7) << "an empty range gives min";
        halfOpen.insert(_random.GetRange(-2, 2));
        closed.insert(_random.GetRangeWithStrict(-2, 2));
        const float f = _random.GetRange(1.5f, 2.5f);
        EXPECT_TRUE(f >= 1.5f && f <= 2.5f) << f;
        const double d = _random.GetRange(-1.0, 1.0);
        EXPECT_TRUE(d >= -1.0 && d < 1.0) << d;
        const float angle = _random.GetRange(glm::vec2(10.0f, 20.0f));
        EXPECT_TRUE(angle >= 10.0f && angle <= 20.0f) << angle;
    }
    EXPECT_EQ(halfOpen, (std::set<int>{-2, -1, 0, 1}));
    EXPECT_EQ(closed, (std::set<int>{-2, -1, 0, 1, 2}));
    // Widening the closed range to a half-open one in int would compute max + 1, which overflows.
    // Equal bounds at the very top catch that.
    const int top = std::numeric_limits<int>::max();
    EXPECT_EQ(_random.GetRangeWithStrict(top, top), top) << "no overflow at the top";
}

TEST_F(RandomServiceTest, ChancesAtTheirBoundsAreCertain) {
    struct Case {
        double chance;
        bool always;
        bool never;
    };
    // The roll is a whole number from 1 to 100 and hits when it is at most the chance. So 0 can
    // never hit, since the lowest roll is 1, 100 hits on each roll, and 1 hits on a single value
    // out of the hundred.
    const Case cases[] = {
        {100, true, false}, {150, true, false}, {0, false, true},
        {-5, false, true},  {50, false, false}, {1, false, false},
    };
    for (const Case& c : cases) {
        int hits = 0;
        int wholeHits = 0;
        for (int i = 0; i < kDraws; ++i) {
            hits += _random.GetBoolWithStrictByValue(c.chance, 1, 100) ? 1 : 0;
            // The cast selects the overload for whole chances, which has to agree with the double
            // one at the bounds.
            wholeHits +=
                _random.GetBoolWithStrictByValue(static_cast<int>(c.chance), 1, 100) ? 1 : 0;
        }
        for (const int count : {hits, wholeHits}) {
            if (c.always) {
                EXPECT_EQ(count, kDraws) << c.chance;
            } else if (c.never) {
                EXPECT_EQ(count, 0) << c.chance;
            } else {
                EXPECT_GT(count, 0) << c.chance;
                EXPECT_LT(count, kDraws) << c.chance;
            }
        }
    }
    // Both sides must turn up; 200 flips that all fall the same way are practically impossible.
    std::set<bool> flips;
    for (int i = 0; i < 200; ++i) {
        flips.insert(_random.GetBool());
    }
    EXPECT_EQ(flips.size(), 2u);
}

TEST_F(RandomServiceTest, PointsLieInsideTheSphereOfTheRadius) {
    for (int i = 0; i < kDraws; ++i) {
        const glm::vec3 p = _random.GetInsideUnitSphere(3.0f);
        // Compares the squared length with the squared radius, 3 * 3 = 9, and so needs no root.
        // The small margin allows for float rounding of points near the surface.
        EXPECT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 9.0f + 1e-4f);
    }
}

TEST_F(RandomServiceTest, IdentifiersAreVersionFourInLowerCaseGroups) {
    // The third group must start with the version digit 4 and the fourth with 8, 9, a or b, the
    // variant bits. The 32 hex digits and 4 dashes make up the 36 characters checked below.
    const std::regex uid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    const std::string first = _random.GetUid();
    EXPECT_EQ(first.size(), 36u);
    EXPECT_TRUE(std::regex_match(first, uid)) << first;
    EXPECT_NE(_random.GetUid(), first);
    const std::string prefixed = _random.GetUidWithPrefix("drone-");
    EXPECT_EQ(prefixed.rfind("drone-", 0), 0u);
    // "drone-" has six characters, so the identifier itself starts at index 6.
    EXPECT_TRUE(std::regex_match(prefixed.substr(6), uid)) << prefixed;
}

TEST_F(RandomServiceTest, NamesAreDrawnFromTheAlphabetAndLogEachDraw) {
    const std::string& chars =
        engine::Resources::Current().Load<RandomSettings>("Norix/RandomSettings")->Chars;
    // Lines logged before this point would spoil the count: with Debug on, eight characters cost
    // eight range lines plus one result line.
    _console.Clear();
    const std::string name = _random.GetName(8);
    EXPECT_EQ(name.size(), 8u);
    EXPECT_TRUE(std::all_of(name.begin(), name.end(),
                            [&](char c) { return chars.find(c) != std::string::npos; }));
    EXPECT_EQ(_console.Lines().size(), 9u) << "a range line per character, then the result";
    EXPECT_EQ(_console.Lines().back().text, "Random result '" + name + "'");
    // A length of zero or less draws no characters: the prefix stands alone, and without a prefix
    // the name is empty.
    EXPECT_EQ(_random.GetNameWithPrefix("Pilot", 0), "Pilot");
    EXPECT_EQ(_random.GetName(-3), "");
}

TEST_F(RandomServiceTest, TheResultLinesNameTheResultAndTheRange) {
    _console.Clear();
    // Ranges with equal bounds have one possible result, so the log texts can be compared word for
    // word. The chance roll logs two lines, its own range draw and then the comparison, which
    // makes three in all.
    const int strict = _random.GetRangeWithStrict(4, 4);
    const bool chance = _random.GetBoolWithStrictByValue(100, 1, 1);
    const auto lines = Texts(_console);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Random result '4', strict range '4, 4'");
    EXPECT_EQ(lines[1], "Random result '1', strict range '1, 1'");
    EXPECT_EQ(lines[2], "Random result 'True', random <= value '1 <= 100'");
    EXPECT_EQ(strict, 4);
    EXPECT_TRUE(chance);
}

// The built-in list and the game's asset: 100 distinct handles of 2 to 10 letters and digits,
// sorted without regard to case.
TEST_F(RandomServiceTest, ASeedSetAgainDrawsTheSameValuesAndSpherePoints) {
    const std::uint64_t seed = _random.Seed();
    // Setting the seed again, even to its current value, puts the generator at the start of its
    // sequence, which the replay below has to match.
    _random.SetSeed(seed);
    std::vector<double> first;
    for (int i = 0; i < 50; ++i) {
        first.push_back(_random.GetRange(0, 1000));
        first.push_back(_random.GetRange(0.0f, 1.0f));
        const glm::vec3 point = _random.GetInsideUnitSphere(2.0f);
        // Each round stores three numbers: the integer, the float and the point folded into one.
        // The unequal weights 1, 3 and 7 make swapped coordinates show up.
        first.push_back(point.x + point.y * 3.0f + point.z * 7.0f);
    }
    _random.SetSeed(seed);
    EXPECT_EQ(_random.Seed(), seed);
    // Steps by three to stay on the start of a round, so i / 3 is the round number. The draws must
    // come in the same order as above, since they share one sequence.
    for (std::size_t i = 0; i < first.size(); i += 3) {
        EXPECT_EQ(_random.GetRange(0, 1000), first[i]) << "draw " << i / 3;
        EXPECT_EQ(_random.GetRange(0.0f, 1.0f), first[i + 1]) << "draw " << i / 3;
        const glm::vec3 point = _random.GetInsideUnitSphere(2.0f);
        EXPECT_EQ(point.x + point.y * 3.0f + point.z * 7.0f, first[i + 2]) << "draw " << i / 3;
    }
    _random.SetSeed(seed + 1);
    int same = 0;
    for (std::size_t i = 0; i < first.size(); i += 3) {
        same += _random.GetRange(0, 1000) == first[i] ? 1 : 0;
        // The results are thrown away, but the draws keep this sequence in step with the recorded
        // rounds, so that integers are compared at the same position.
        _random.GetRange(0.0f, 1.0f);
        _random.GetInsideUnitSphere(2.0f);
    }
    // Chance alone matches an integer once in 1000, or 0.05 times over 50 rounds, so ten matches
    // would mean that the seed has no effect.
    EXPECT_LT(same, 10) << "another seed draws other values";
}

TEST(RandomNicknames, TheListHasTheDescribedShape) {
    // Opens the game's own assets rather than the test assets, which is why this test does not use
    // the fixture.
    testing::FrameworkTestEngine engine{std::filesystem::path(SORTIE_REAL_ASSETS)};
    const auto* asset = engine::Resources::Current().Load<RandomSettings>("Norix/RandomSettings");
    ASSERT_NE(asset, nullptr);
    const RandomSettings builtIn;
    EXPECT_EQ(asset->Nicknames, builtIn.Nicknames) << "the asset holds the built-in list";
    auto lower = [](std::string text) {
        // The character passes through unsigned char because tolower is undefined for negative
        // values, which a plain char may hold.
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    };
    std::set<std::string> distinct;
    for (const std::string& nickname : builtIn.Nicknames) {
        EXPECT_TRUE(nickname.size() >= 2 && nickname.size() <= 10) << nickname;
        EXPECT_TRUE(std::all_of(nickname.begin(), nickname.end(), [](unsigned char c) {
            return std::isalnum(c) != 0;
        })) << nickname;
        distinct.insert(lower(nickname));
    }
    EXPECT_EQ(builtIn.Nicknames.size(), 100u);
    // The set holds lower-case forms, so 100 entries also rule out names that differ only in case.
    EXPECT_EQ(distinct.size(), 100u);
    EXPECT_TRUE(std::is_sorted(
        builtIn.Nicknames.begin(), builtIn.Nicknames.end(),
        [&](const std::string& a, const std::string& b) { return lower(a) < lower(b); }));

    RandomService random;
    const std::string drawn = random.GetNicknameFromList();
    EXPECT_NE(std::find(builtIn.Nicknames.begin(), builtIn.Nicknames.end(), drawn),
              builtIn.Nicknames.end());
}

}  // namespace
}  // namespace norix::servicestest
