// Placement of scattered vegetation on a small made-up ground (grass in the west, rock in the
// east, a steep band in the north, a road across the south), its grouping into cells and the
// culling of those cells.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Frustum.h"
#include "engine/render/VegetationScatter.h"

namespace engine {
namespace {

// Scatters plants over a ground defined by formulas, then groups copies into cells and culls
// those, checking each stage by its rules rather than against stored results. The ground answers
// height, steepness and layer weight for a point, and the scatter turns these, the rules and the
// keep-out shapes into one list of copies per rule. The cell tests start from a regular grid
// instead, so their counts can be worked out by hand. Grouping must come before culling, since
// cells and runs are index ranges into the grouped copies.
class FixtureGround final : public IScatterGround {
public:
    // A tilted plane, so a copy's height depends on where it stands: x = 10, z = 5 gives 1.0 + 0.1
    // = 1.1. The tilt does not show in UpAt, which alone supplies the steepness.
    float HeightAt(float x, float z) const override { return 0.1f * x + 0.02f * z; }
    // 60 degrees north of z = 30.
    float UpAt(float, float z) const override { return z > 30.0f ? 0.5f : 1.0f; }
    // Exactly one layer has full weight at a point: 3 for x below zero, 2 from x = 0 on. There is
    // no blending, so a copy is either wholly on its layer or wholly off it.
    float LayerWeight(int layer, float x, float) const override {
        const int here = x < 0.0f ? 3 : 2;
        return layer == here ? 1.0f : 0.0f;
    }
};

constexpr ScatterArea kArea{{-50.0f, -50.0f}, {50.0f, 50.0f}};

// The default limit of 30 degrees keeps a rule off the 60 degree band. Fields not set here keep
// the defaults of VegetationRule.
VegetationRule Rule(int layer, float density, float spacing, float maxSlope = 30.0f) {
    VegetationRule rule;
    rule.model = "Models/Props/Test";
    rule.layer = layer;
    rule.density = density;
    rule.spacing = spacing;
    rule.maxSlope = maxSlope;
    return rule;
}

// Tests address the results by this order, so index 1 must stay the rock rule with the 70 degree
// limit. The last rule shares layer 3 with the first but packs far closer, which makes spacing
// between different rules matter.
std::vector<VegetationRule> Rules() {
    return {Rule(3, 2.0f, 5.0f), Rule(2, 3.0f, 3.0f, 70.0f), Rule(3, 40.0f, 0.6f)};
}

// The road along z = -30 and a spawn point at (-20, 10).
std::vector<VegetationKeepOut> KeepOut() {
    // Each entry is two end points and a radius. A segment whose ends coincide acts as a circle,
    // as for the spawn point.
    return {{{-50.0f, -30.0f}, {50.0f, -30.0f}, 4.0f}, {{-20.0f, 10.0f}, {-20.0f, 10.0f}, 6.0f}};
}

auto Scatter(std::uint32_t seed, float density = 1.0f) {
    const auto rules = Rules();
    const auto keepOut = KeepOut();
    return ScatterVegetation(FixtureGround(), rules, keepOut, kArea, density, seed);
}

// Turns positions into tuples, which compare exactly and have the ordering std::set needs; glm
// vectors have no such ordering.
std::vector<std::tuple<float, float, float>> Positions(const std::vector<VegetationInstance>& v) {
    std::vector<std::tuple<float, float, float>> out;
    for (const auto& i : v) {
        out.emplace_back(i.position.x, i.position.y, i.position.z);
    }
    return out;
}

TEST(VegetationScatter, TheSameSeedGrowsTheSameCopiesAndAnotherSeedOthers) {
    const auto a = Scatter(11);
    const auto b = Scatter(11);
    const auto c = Scatter(12);
    // The loop uses the same index for the rules and for all three results, so the count is
    // settled first.
    ASSERT_EQ(a.size(), 3u);
    for (std::size_t r = 0; r < a.size(); ++r) {
        ASSERT_FALSE(a[r].empty()) << "rule " << r << " should place copies on the fixture";
        EXPECT_EQ(Positions(a[r]), Positions(b[r])) << "rule " << r << " differs for one seed";
        ASSERT_EQ(a[r].size(), b[r].size());
        for (std::size_t i = 0; i < a[r].size(); ++i) {
            // Exact equality is intended: one seed must repeat every value bit for bit, not just
            // nearly.
            EXPECT_EQ(a[r][i].scale, b[r][i].scale);
            EXPECT_EQ(a[r][i].yaw, b[r][i].yaw);
            EXPECT_EQ(a[r][i].tint, b[r][i].tint);
        }
        EXPECT_NE(Positions(a[r]), Positions(c[r])) << "rule " << r << " ignores the seed";
    }
}

TEST(VegetationScatter, CopiesStayOnTheirLayerUnderTheSlopeLimitAndOutOfTheKeepOut) {
    const auto placed = Scatter(5);
    const auto rules = Rules();
    const FixtureGround ground;
    for (std::size_t r = 0; r < placed.size(); ++r) {
        for (const VegetationInstance& v : placed[r]) {
            const float x = v.position.x;
            const float z = v.position.z;
            EXPECT_GE(ground.LayerWeight(rules[r].layer, x, z), rules[r].minWeight)
                << "rule " << r << " grew off its layer at " << x << ", " << z;
            // Only rules limited below the band's 60 degrees must stay south of z = 30. The rock
            // rule is left out here and checked after the loop.
            if (rules[r].maxSlope < 60.0f) {
                EXPECT_LE(z, 30.0f) << "rule " << r << " grew on the steep band";
            }
            // The road crosses the whole area from west to east, so the distance to it is simply
            // the difference in z.
            EXPECT_GE(std::abs(z + 30.0f), 4.0f) << "a copy stands on the road at x " << x;
            EXPECT_GE(glm::length(glm::vec2(x + 20.0f, z - 10.0f)), 6.0f)
                << "a copy stands on the spawn point";
            EXPECT_NEAR(v.position.y, ground.HeightAt(x, z), 1e-4f) << "not on the ground";
            // The lower edges belong to the area and the upper ones do not, so adjoining areas
            // would not both claim a point on their border.
            EXPECT_TRUE(x >= kArea.min.x && x < kArea.max.x && z >= kArea.min.y && z < kArea.max.y);
            EXPECT_GE(v.scale, rules[r].scale.x);
            EXPECT_LE(v.scale, rules[r].scale.y);
        }
    }
    // The rock rule may climb the steep band: its limit is 70 degrees.
    EXPECT_TRUE(std::any_of(placed[1].begin(), placed[1].end(),
                            [](const VegetationInstance& v) { return v.position.z > 30.0f; }));
}

TEST(VegetationScatter, NoTwoCopiesStandCloserThanTheirSpacingAcrossRules) {
    const auto placed = Scatter(3);
    const auto rules = Rules();
    // Each copy becomes a disc of half its rule's spacing, and two discs may touch but not
    // overlap. Two copies of the first rule need 2.5 + 2.5 = 5 m, while one of the first and one
    // of the third need 2.5 + 0.3 = 2.8 m.
    struct Disc {
        glm::vec2 p;
        float r;
    };
    std::vector<Disc> all;
    for (std::size_t r = 0; r < placed.size(); ++r) {
        for (const auto& v : placed[r]) {
            all.push_back({{v.position.x, v.position.z}, 0.5f * rules[r].spacing});
        }
    }
    // Without enough copies the pair check below would pass with little to compare.
    ASSERT_GT(all.size(), 500u);
    int tooClose = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            // The small slack keeps rounding from counting a pair that stands exactly at its
            // limit.
            if (glm::length(all[i].p - all[j].p) < all[i].r + all[j].r - 1e-4f) {
                ++tooClose;
            }
        }
    }
    EXPECT_EQ(tooClose, 0) << "pairs of copies closer than their spacing";
}

TEST(VegetationScatter, ALowerDensityKeepsASubsetOfTheSameWoods) {
    const auto full = Scatter(9, 1.0f);
    const auto half = Scatter(9, 0.5f);
    const auto none = Scatter(9, 0.0f);
    for (std::size_t r = 0; r < full.size(); ++r) {
        // Thinning has to drop copies without moving the rest, so each remaining position must
        // match one from full density exactly.
        std::set<std::tuple<float, float, float>> kept;
        for (const auto& p : Positions(full[r])) {
            kept.insert(p);
        }
        for (const auto& p : Positions(half[r])) {
            EXPECT_EQ(kept.count(p), 1u) << "half density grew a copy full density lacks";
        }
        // The bounds are loose because a share of one half is not met exactly. Were the full list
        // empty, 0 / 0 would give a NaN, which fails both comparisons.
        const double share =
            static_cast<double>(half[r].size()) / static_cast<double>(full[r].size());
        EXPECT_GT(share, 0.35) << "rule " << r;
        EXPECT_LT(share, 0.7) << "rule " << r;
        EXPECT_TRUE(none[r].empty()) << "density 0 should grow nothing";
    }
}

// Lays out side x side copies at half a metre plus whole steps, so with a 2 m step none lies on a
// 32 m cell border: the neighbours of x = 32 stand at 30.5 and 32.5. Scales cycle through 1.00,
// 1.01 and 1.02, so bounds that ignore scale come out too small.
std::vector<VegetationInstance> Grid(int side, float step) {
    std::vector<VegetationInstance> out;
    for (int j = side - 1; j >= 0; --j) {  // unsorted on purpose
        for (int i = 0; i < side; ++i) {
            out.push_back(
                {{static_cast<float>(i) * step + 0.5f, 0.0f, static_cast<float>(j) * step + 0.5f},
                 1.0f + 0.01f * static_cast<float>(i % 3),
                 glm::vec3(1.0f),
                 0.0f});
        }
    }
    return out;
}

TEST(VegetationCells, EveryCopyLiesInsideItsCellsSphere) {
    auto copies = Grid(40, 2.0f);  // 80 x 80 m
    // Reorders the copies in place, so that each cell is one unbroken range of them. A row of 40
    // splits into 16, 16 and 8, so cells hold between 256 and 64 copies.
    const auto cells = GroupVegetationCells(copies, 32.0f, 1.5f, 2.0f);
    ASSERT_EQ(cells.size(), 9u) << "80 m in 32 m cells is 3 x 3";
    int covered = 0;
    for (const VegetationCell& cell : cells) {
        EXPECT_EQ(cell.begin, covered) << "cells should cover the copies in order";
        covered += cell.count;
        for (int n = cell.begin; n < cell.begin + cell.count; ++n) {
            const VegetationInstance& v = copies[static_cast<std::size_t>(n)];
            // Each model's sphere (1.5 m at scale 1, centred 2 m up) lies within the cell's.
            const glm::vec3 centre = v.position + glm::vec3(0, 2.0f * v.scale, 0);
            // The distance between centres plus the model's own radius must fit in the cell's
            // radius. At scale 1.02 the model's sphere has radius 1.53 and sits 2.04 m up.
            EXPECT_LE(glm::length(centre - cell.centre) + 1.5f * v.scale, cell.radius + 1e-3f);
            EXPECT_EQ(std::floor(v.position.x / 32.0f),
                      std::floor(copies[static_cast<std::size_t>(cell.begin)].position.x / 32.0f));
        }
    }
    EXPECT_EQ(covered, static_cast<int>(copies.size()));
}

TEST(VegetationCells, CullingDropsCellsOutsideTheViewOrPastTheDrawDistance) {
    auto copies = Grid(64, 2.0f);  // 128 x 128 m in 4 x 4 cells
    const auto cells = GroupVegetationCells(copies, 32.0f, 1.0f, 1.0f);
    ASSERT_EQ(cells.size(), 16u);
    std::vector<VegetationRun> runs;
    // A run covers at least one cell, so room for one run per cell is enough for any view. The
    // pointer kept next shows at the end whether the buffer was ever replaced.
    runs.reserve(cells.size());
    const VegetationRun* storage = runs.data();

    // High above the middle looking straight down with a wide view: every cell, and the
    // consecutive cells of the whole field merge into one run.
    const glm::mat4 down =
        glm::perspective(glm::radians(120.0f), 1.0f, 1.0f, 1000.0f) *
        glm::lookAt(glm::vec3(64, 120, 64), glm::vec3(64, 0, 64), glm::vec3(0, 0, 1));
    EXPECT_EQ(CullVegetationCells(cells, Frustum(down), {64, 120, 64}, 1000.0f, runs),
              static_cast<int>(copies.size()));
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].count, static_cast<int>(copies.size()));

    // On the ground at the west edge looking west: nothing of the field is in view.
    const glm::mat4 away =
        glm::perspective(glm::radians(60.0f), 1.0f, 0.5f, 1000.0f) *
        glm::lookAt(glm::vec3(-5, 2, 64), glm::vec3(-100, 2, 64), glm::vec3(0, 1, 0));
    // The vector still holds the run of the previous call, so culling must empty it even when
    // nothing is visible.
    EXPECT_EQ(CullVegetationCells(cells, Frustum(away), {-5, 2, 64}, 1000.0f, runs), 0);
    EXPECT_TRUE(runs.empty());

    // Looking east along the field's middle, only 20 m far: the first column of cells only,
    // two rows straddle the view line, and they are not consecutive (a run each).
    const glm::mat4 east =
        glm::perspective(glm::radians(30.0f), 1.0f, 0.5f, 1000.0f) *
        glm::lookAt(glm::vec3(-5, 2, 64), glm::vec3(100, 2, 64), glm::vec3(0, 1, 0));
    // The eye is 5 m west of the field, so the first column starts 5 m away and the second 37 m
    // away, beyond the 20 m limit.
    const int near = CullVegetationCells(cells, Frustum(east), {-5, 2, 64}, 20.0f, runs);
    EXPECT_EQ(runs.size(), 2u);
    for (const VegetationRun& run : runs) {
        for (int n = run.begin; n < run.begin + run.count; ++n) {
            EXPECT_LT(copies[static_cast<std::size_t>(n)].position.x, 32.0f)
                << "a cell past the draw distance was kept";
        }
    }
    EXPECT_EQ(near, 2 * 16 * 16);
    EXPECT_EQ(runs.data(), storage) << "culling reallocated its runs";
}

TEST(VegetationCells, TheNearAndFarBandsShareTheVisibleCellsWithoutOverlap) {
    auto copies = Grid(64, 2.0f);
    const auto cells = GroupVegetationCells(copies, 32.0f, 1.0f, 1.0f);
    std::vector<VegetationRun> runs;
    runs.reserve(cells.size());
    const glm::vec3 eye(64, 120, 64);
    const Frustum frustum(glm::perspective(glm::radians(120.0f), 1.0f, 1.0f, 1000.0f) *
                          glm::lookAt(eye, glm::vec3(64, 0, 64), glm::vec3(0, 0, 1)));
    std::vector<int> drawn(copies.size(), 0);
    int total = 0;
    // The second band begins where the first ends. From 120 m up, the middle cells' centres are
    // about 121 m away and the corner cells' about 137 m, so a border at 135 separates them.
    for (const VegetationBand band :
         {VegetationBand{0.0f, 135.0f}, VegetationBand{135.0f, 1e30f}}) {
        const int copiesInBand = CullVegetationCells(cells, frustum, eye, 1000.0f, runs, band);
        EXPECT_GT(copiesInBand, 0) << "both bands should hold cells from 120 m up";
        total += copiesInBand;
        for (const VegetationRun& run : runs) {
            for (int n = run.begin; n < run.begin + run.count; ++n) {
                ++drawn[static_cast<std::size_t>(n)];
            }
        }
    }
    // The sum alone could hide one copy dropped and another drawn twice, so the count per copy is
    // checked as well.
    EXPECT_EQ(total, static_cast<int>(copies.size()));
    EXPECT_TRUE(std::all_of(drawn.begin(), drawn.end(), [](int n) { return n == 1; }))
        << "every copy should be drawn by exactly one band";
}

}  // namespace
}  // namespace engine
