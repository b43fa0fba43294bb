/*
 * Places copies rule by rule, then sorts them into cells and picks the cells to draw.
 * ScatterVegetation walks a jittered grid and sends each candidate through the layer, slope,
 * keep-out and spacing tests, with an Occupancy grid shared by the whole call so that rules also
 * keep clear of each other. GroupVegetationCells reorders one rule's list so that each cell is a
 * contiguous range, and CullVegetationCells relies on that order to join neighbouring ranges into
 * runs. Randomness comes from hashing the seed, rule, grid position and draw number, so no
 * generator state is carried from one candidate to the next.
 */
#include "engine/render/VegetationScatter.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/render/Frustum.h"

namespace engine {

namespace {

// A well-mixed 64-bit hash (the finaliser of splitmix64): the same everywhere, unlike the
// standard library's distributions.
std::uint64_t Mix(std::uint64_t x) {
    // Unsigned arithmetic wraps on overflow by definition, which the hash depends on.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Uniform in [0, 1) for candidate (i, j) of rule `rule`, draw `k`.
float Random(std::uint32_t seed, int rule, int i, int j, int k) {
    std::uint64_t h = Mix(seed);
    h = Mix(h ^ static_cast<std::uint64_t>(static_cast<std::uint32_t>(rule)));
    // i fills the high 32 bits and j the low ones, so (1, 2) and (2, 1) hash differently. The
    // casts to 32 bits first keep a negative value from spreading its sign over the other half.
    h = Mix(h ^ (static_cast<std::uint64_t>(static_cast<std::uint32_t>(i)) << 32 |
                 static_cast<std::uint32_t>(j)));
    h = Mix(h ^ static_cast<std::uint64_t>(k));
    // The top 24 bits fit a float exactly, so the largest result is 16777215 / 16777216 and never
    // rounds up to 1.
    return static_cast<float>(h >> 40) / static_cast<float>(1u << 24);
}

float DistanceToSegment(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
    const glm::vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    // Clamping t makes the ends round: with a (0, 0), b (10, 0) and p (13, 4), t is 1.3, becomes
    // 1, and the distance is 5. A segment of no length uses t = 0, the distance to `a`, and avoids
    // a division by zero.
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

// Every copy placed so far, bucketed on a coarse grid, for the spacing test.
class Occupancy {
public:
    Occupancy(ScatterArea area, float cell)
        : _area(area),
          _cell(cell),
          _columns(std::max(1, static_cast<int>(std::ceil((area.max.x - area.min.x) / cell)))),
          _rows(std::max(1, static_cast<int>(std::ceil((area.max.y - area.min.y) / cell)))),
          _buckets(static_cast<std::size_t>(_columns * _rows)) {}

    // Nothing within `radius` plus the other copy's own radius.
    bool IsFree(glm::vec2 p, float radius, float largestRadius) const {
        // The radii of the neighbours are not known before their buckets are read, so the search
        // allows for the largest. With 4 m buckets, radii of 1 and 4 reach ceil(1.25) = 2 buckets
        // each way.
        const int reach = static_cast<int>(std::ceil((radius + largestRadius) / _cell));
        const int ci = Column(p.x);
        const int cj = Row(p.y);
        for (int j = std::max(0, cj - reach); j <= std::min(_rows - 1, cj + reach); ++j) {
            for (int i = std::max(0, ci - reach); i <= std::min(_columns - 1, ci + reach); ++i) {
                for (const Disc& d : _buckets[static_cast<std::size_t>(j * _columns + i)]) {
                    const float need = radius + d.radius;
                    const glm::vec2 delta = p - d.centre;
                    // Squared lengths save a root, and the strict test lets two discs touch.
                    if (glm::dot(delta, delta) < need * need) {
                        return false;
                    }
                }
            }
        }
        return true;
    }

    void Add(glm::vec2 p, float radius) {
        _buckets[static_cast<std::size_t>(Row(p.y) * _columns + Column(p.x))].push_back(
            {p, radius});
    }

private:
    struct Disc {
        glm::vec2 centre;
        float radius;
    };
    int Column(float x) const {
        // The clamp puts a point on or beyond the border in the edge bucket, so the index stays in
        // range.
        return std::clamp(static_cast<int>((x - _area.min.x) / _cell), 0, _columns - 1);
    }
    int Row(float z) const {
        return std::clamp(static_cast<int>((z - _area.min.y) / _cell), 0, _rows - 1);
    }

    // Members are initialised in this order, and _buckets takes its size from _columns and _rows,
    // so it must stay last.
    ScatterArea _area;
    float _cell;
    int _columns;
    int _rows;
    std::vector<std::vector<Disc>> _buckets;
};

}  // namespace

std::vector<std::vector<VegetationInstance>> ScatterVegetation(
    const IScatterGround& ground, std::span<const VegetationRule> rules,
    std::span<const VegetationKeepOut> keepOut, ScatterArea area, float density,
    std::uint32_t seed) {
    std::vector<std::vector<VegetationInstance>> placed(rules.size());
    density = std::clamp(density, 0.0f, 1.0f);
    if (density <= 0.0f || area.max.x <= area.min.x || area.max.y <= area.min.y) {
        return placed;
    }
    float largest = 0.0f;
    for (const VegetationRule& rule : rules) {
        // A disc has half its rule's spacing as radius, so copies with spacings 2 and 6 stand at
        // least 1 + 3 = 4 m apart.
        largest = std::max(largest, 0.5f * rule.spacing);
    }
    Occupancy occupied(area, 4.0f);
    // Earlier rules claim ground first, and the rule's index enters the hash, so reordering rules
    // changes what grows.
    for (std::size_t r = 0; r < rules.size(); ++r) {
        const VegetationRule& rule = rules[r];
        if (rule.density <= 0.0f) {
            continue;
        }
        const int index = static_cast<int>(r);
        // One candidate per step x step square gives `density` per 100 m2 at full weight.
        const float step = 10.0f / std::sqrt(rule.density);
        // Rounding up lets the last column overhang: 12 m at a step of 5 gives three columns, the
        // third from 10 to 15. Candidates past the edge are dropped below.
        const int columns = static_cast<int>(std::ceil((area.max.x - area.min.x) / step));
        const int rows = static_cast<int>(std::ceil((area.max.y - area.min.y) / step));
        // The up component of a unit normal is the cosine of the slope, so a limit of 30 degrees
        // means at least about 0.866.
        const float minUp = std::cos(glm::radians(std::clamp(rule.maxSlope, 0.0f, 90.0f)));
        const float radius = 0.5f * std::max(rule.spacing, 0.0f);
        auto& out = placed[r];
        for (int j = 0; j < rows; ++j) {
            for (int i = 0; i < columns; ++i) {
                const glm::vec2 p(
                    area.min.x + (static_cast<float>(i) + Random(seed, index, i, j, 1)) * step,
                    area.min.y + (static_cast<float>(j) + Random(seed, index, i, j, 2)) * step);
                if (p.x >= area.max.x || p.y >= area.max.y) {
                    continue;
                }
                const float weight = ground.LayerWeight(rule.layer, p.x, p.y);
                // Above the minimum, the weight acts as a probability: 0.6 keeps about 60 in 100
                // candidates, 1 keeps every one.
                if (weight < rule.minWeight || Random(seed, index, i, j, 3) >= weight) {
                    continue;
                }
                if (ground.UpAt(p.x, p.y) < minUp) {
                    continue;
                }
                bool clear = true;
                for (const VegetationKeepOut& k : keepOut) {
                    // Measured from the copy's origin, not from the edge of its model. A rejected
                    // candidate reserves no space, because the test comes before Add.
                    if (DistanceToSegment(p, k.from, k.to) < k.radius + rule.clearance) {
                        clear = false;
                        break;
                    }
                }
                if (!clear || !occupied.IsFree(p, radius, largest)) {
                    continue;
                }
                occupied.Add(p, radius);
                // Spaced as at full density, then thinned: a lower setting keeps a subset of
                // the copies of a higher one.
                if (Random(seed, index, i, j, 0) >= density) {
                    continue;
                }
                const float s =
                    rule.scale.x + (rule.scale.y - rule.scale.x) * Random(seed, index, i, j, 4);
                // With a tint of 0.1, shade runs from 0.9 to 1.1 and hue from -0.05 to 0.05, which
                // moves red and blue in opposite directions.
                const float shade = 1.0f + rule.tint * (2.0f * Random(seed, index, i, j, 5) - 1.0f);
                // A little warmth or green in the shade, so neighbours do not look cloned.
                const float hue = rule.tint * (Random(seed, index, i, j, 6) - 0.5f);
                const glm::vec3 tint(shade * (1.0f + hue), shade, shade * (1.0f - hue));
                out.push_back({glm::vec3(p.x, ground.HeightAt(p.x, p.y), p.y), s, tint,
                               6.2831853f * Random(seed, index, i, j, 7)});
            }
        }
    }
    return placed;
}

std::vector<VegetationCell> GroupVegetationCells(std::vector<VegetationInstance>& instances,
                                                 float cellSize, float modelRadius,
                                                 float modelHeight) {
    std::vector<VegetationCell> cells;
    if (instances.empty()) {
        return cells;
    }
    cellSize = std::max(cellSize, 1.0f);
    const auto key = [cellSize](const VegetationInstance& v) {
        // floor, not a plain cast, which would round toward zero and merge the cells on both sides
        // of the origin: with 32 m cells, x = -5 belongs to cell -1.
        const auto i = static_cast<std::int64_t>(std::floor(v.position.x / cellSize));
        const auto j = static_cast<std::int64_t>(std::floor(v.position.z / cellSize));
        return std::pair(j, i);
    };
    // Cells store positions in this list, so it must not be reordered afterwards. The stable sort
    // keeps copies of one cell in scatter order.
    std::stable_sort(
        instances.begin(), instances.end(),
        [&](const VegetationInstance& a, const VegetationInstance& b) { return key(a) < key(b); });
    std::size_t begin = 0;
    while (begin < instances.size()) {
        std::size_t end = begin + 1;
        while (end < instances.size() && key(instances[end]) == key(instances[begin])) {
            ++end;
        }
        glm::vec3 low(1e30f), high(-1e30f);
        float largest = 0.0f;
        for (std::size_t n = begin; n < end; ++n) {
            const VegetationInstance& v = instances[n];
            const glm::vec3 c = v.position + glm::vec3(0.0f, modelHeight * v.scale, 0.0f);
            low = glm::min(low, c);
            high = glm::max(high, c);
            largest = std::max(largest, v.scale);
        }
        VegetationCell cell;
        cell.begin = static_cast<int>(begin);
        cell.count = static_cast<int>(end - begin);
        cell.centre = (low + high) * 0.5f;
        // Half the diagonal of the box around the copies' centres, plus the model radius at the
        // largest scale: centres 10 m apart, a radius of 3 and a scale of 1.2 give 5 + 3.6 = 8.6.
        cell.radius = glm::length(high - cell.centre) + modelRadius * largest;
        cells.push_back(cell);
        begin = end;
    }
    return cells;
}

int CullVegetationCells(std::span<const VegetationCell> cells, const Frustum& frustum,
                        const glm::vec3& eye, float maxDistance, std::vector<VegetationRun>& runs,
                        VegetationBand band) {
    runs.clear();
    int drawn = 0;
    for (const VegetationCell& cell : cells) {
        const float distance = glm::length(cell.centre - eye);
        // The band tests the centre alone and is half open, so a cell exactly on the split falls
        // in one band. The draw distance allows for the radius: a cell 310 m away with radius 20
        // still counts within 300.
        if (distance < band.from || distance >= band.to || distance - cell.radius > maxDistance ||
            !frustum.IntersectsSphere(cell.centre, cell.radius)) {
            continue;
        }
        // A run of copies 0 to 4 followed by a cell that begins at 5 simply grows. A culled cell
        // in between leaves a gap and starts a new run.
        if (!runs.empty() && runs.back().begin + runs.back().count == cell.begin) {
            runs.back().count += cell.count;
        } else {
            runs.push_back({cell.begin, cell.count});
        }
        drawn += cell.count;
    }
    return drawn;
}

}  // namespace engine
