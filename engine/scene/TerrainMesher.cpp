#include "engine/scene/TerrainMesher.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/scene/HeightGrid.h"
#include "engine/scene/Mesh.h"

namespace engine::TerrainMesher {

namespace {

struct Builder {
    const HeightGrid& grid;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;
    std::vector<std::uint32_t> indices;

    std::uint32_t Add(int i, int j) {
        vertices.push_back(grid.Point(i, j));
        normals.push_back(grid.NormalAt(i, j));
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    std::uint32_t AddBelow(std::uint32_t top, float depth) {
        vertices.push_back(vertices[top] - glm::vec3(0.0f, depth, 0.0f));
        normals.push_back(normals[top]);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // Turned so that its front faces `facing`; (b - a) x (c - a) points out of the front.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, const glm::vec3& facing) {
        const glm::vec3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        if (glm::dot(n, facing) < 0.0f) {
            std::swap(b, c);
        }
        indices.insert(indices.end(), {a, b, c});
    }
    // Cell corners: sw (i, j), se (i+1, j), nw (i, j+1), ne (i+1, j+1); split se-nw.
    void Quad(std::uint32_t sw, std::uint32_t se, std::uint32_t nw, std::uint32_t ne) {
        Triangle(sw, nw, se, {0, 1, 0});
        Triangle(se, nw, ne, {0, 1, 0});
    }
    void Finish(Mesh& out) {
        out.Clear();
        out.SetVertices(std::move(vertices));
        out.SetNormals(std::move(normals));
        out.SetIndices(std::move(indices));
    }
};

}  // namespace

void BuildChunk(const HeightGrid& grid, int firstI, int firstJ, int cells, int level, Mesh& out) {
    Builder b{grid, {}, {}, {}};
    const int step = 1 << level;
    const int n = cells / step;  // coarse cells along a side
    if (step == 1 || n < 2) {
        const int side = cells + 1;
        for (int j = 0; j <= cells; ++j) {
            for (int i = 0; i <= cells; ++i) {
                b.Add(firstI + i, firstJ + j);
            }
        }
        auto at = [side](int i, int j) { return static_cast<std::uint32_t>(j * side + i); };
        for (int j = 0; j < cells; ++j) {
            for (int i = 0; i < cells; ++i) {
                b.Quad(at(i, j), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1));
            }
        }
    } else {
        // The coarse inside: samples step, 2 step, ... cells - step on each axis.
        const int inner = n - 1;  // coarse samples along a side of the inside
        std::vector<std::uint32_t> core(static_cast<std::size_t>(inner * inner));
        for (int y = 0; y < inner; ++y) {
            for (int x = 0; x < inner; ++x) {
                core[static_cast<std::size_t>(y * inner + x)] =
                    b.Add(firstI + (x + 1) * step, firstJ + (y + 1) * step);
            }
        }
        auto coreAt = [&](int x, int y) { return core[static_cast<std::size_t>(y * inner + x)]; };
        for (int y = 0; y + 1 < inner; ++y) {
            for (int x = 0; x + 1 < inner; ++x) {
                b.Quad(coreAt(x, y), coreAt(x + 1, y), coreAt(x, y + 1), coreAt(x + 1, y + 1));
            }
        }
        // Each side: every edge sample, corner to corner, zipped to the inside's outer row.
        struct Side {
            int i0, j0, di, dj;      // edge start (in cells from the chunk corner) and direction
            int cx0, cy0, cdx, cdy;  // inner row start and direction, in core indices
        };
        const int last = inner - 1;
        const Side sides[4] = {
            {0, 0, 1, 0, 0, 0, 1, 0},                  // south, west to east
            {cells, 0, 0, 1, last, 0, 0, 1},           // east, south to north
            {cells, cells, -1, 0, last, last, -1, 0},  // north, east to west
            {0, cells, 0, -1, 0, last, 0, -1},         // west, north to south
        };
        for (const Side& s : sides) {
            std::vector<std::uint32_t> edge;
            for (int k = 0; k <= cells; ++k) {
                edge.push_back(b.Add(firstI + s.i0 + k * s.di, firstJ + s.j0 + k * s.dj));
            }
            std::vector<std::uint32_t> row;
            for (int k = 0; k < inner; ++k) {
                row.push_back(coreAt(s.cx0 + k * s.cdx, s.cy0 + k * s.cdy));
            }
            // Positions along the side, both in cells from the edge's start.
            int e = 0;
            int r = 0;
            while (e < cells || r + 1 < inner) {
                const float nextEdge = static_cast<float>(e) + 0.5f;
                const float nextRow = static_cast<float>((r + 1) * step) + 0.5f * step;
                if (r + 1 >= inner || (e < cells && nextEdge <= nextRow)) {
                    b.Triangle(edge[e], edge[e + 1], row[r], {0, 1, 0});
                    ++e;
                } else {
                    b.Triangle(edge[e], row[r + 1], row[r], {0, 1, 0});
                    ++r;
                }
            }
        }
    }
    // Skirts along the grid's own outer edges.
    const int lastI = grid.SamplesX() - 1;
    const int lastJ = grid.SamplesZ() - 1;
    struct Rim {
        bool on;
        int i0, j0, di, dj;
        glm::vec3 out;
    };
    const Rim rims[4] = {
        {firstJ == 0, firstI, firstJ, 1, 0, {0, 0, -1}},
        {firstJ + cells >= lastJ, firstI, firstJ + cells, 1, 0, {0, 0, 1}},
        {firstI == 0, firstI, firstJ, 0, 1, {-1, 0, 0}},
        {firstI + cells >= lastI, firstI + cells, firstJ, 0, 1, {1, 0, 0}},
    };
    for (const Rim& rim : rims) {
        if (!rim.on) {
            continue;
        }
        std::uint32_t prevTop = b.Add(rim.i0, rim.j0);
        std::uint32_t prevLow = b.AddBelow(prevTop, kSkirtDepth);
        for (int k = 1; k <= cells; ++k) {
            const std::uint32_t top = b.Add(rim.i0 + k * rim.di, rim.j0 + k * rim.dj);
            const std::uint32_t low = b.AddBelow(top, kSkirtDepth);
            b.Triangle(prevTop, top, prevLow, rim.out);
            b.Triangle(top, low, prevLow, rim.out);
            prevTop = top;
            prevLow = low;
        }
    }
    b.Finish(out);
}

void BuildRing(const HeightGrid& grid, float innerSquare, Mesh& out) {
    Builder b{grid, {}, {}, {}};
    const int sx = grid.SamplesX();
    const int sz = grid.SamplesZ();
    for (int j = 0; j < sz; ++j) {
        for (int i = 0; i < sx; ++i) {
            b.Add(i, j);
        }
    }
    const float half = 0.5f * innerSquare;
    auto inside = [&](int i, int j) {
        const glm::vec3 p = grid.Point(i, j);
        return std::abs(p.x) < half && std::abs(p.z) < half;
    };
    auto at = [sx](int i, int j) { return static_cast<std::uint32_t>(j * sx + i); };
    for (int j = 0; j + 1 < sz; ++j) {
        for (int i = 0; i + 1 < sx; ++i) {
            if (inside(i, j) && inside(i + 1, j) && inside(i, j + 1) && inside(i + 1, j + 1)) {
                continue;
            }
            b.Quad(at(i, j), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1));
        }
    }
    b.Finish(out);
}

}  // namespace engine::TerrainMesher
