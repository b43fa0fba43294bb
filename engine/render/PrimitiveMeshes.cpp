/*
 * Generates the shapes by walking each surface in even steps and feeding vertices and index
 * triples to a Builder, which moves them into a Mesh at the end. A vertex gets its position,
 * normal and texture coordinate together, so the three arrays stay the same length. Corners are
 * ordered so that (b - a) x (c - a) points along the outward normal. Vertices are doubled where
 * normals or texture coordinates break, as at box edges and where a round shape closes. Create
 * picks unit sizes for each type, and Shared caches what Create makes.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace engine {

namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kPi = 3.14159265358979323846f;

// Collects vertices and triangles; a quad's corners are given clockwise as seen from its front.
class Builder {
public:
    // The returned index counts from zero in order of adding; the grid arithmetic of Sphere and
    // Plane relies on this.
    std::uint32_t Vertex(glm::vec3 position, glm::vec3 normal, glm::vec2 uv) {
        _positions.push_back(position);
        _normals.push_back(normal);
        _uvs.push_back(uv);
        return static_cast<std::uint32_t>(_positions.size() - 1);
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        _indices.insert(_indices.end(), {a, b, c});
    }
    // Splits along the a-c diagonal; both halves keep the quad's winding.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
    // A flat disc of `segments` wedges at height y, facing +y or -y.
    void Disc(float radius, float y, int segments, bool facingUp) {
        const glm::vec3 normal(0.0f, facingUp ? 1.0f : -1.0f, 0.0f);
        const std::uint32_t centre = Vertex({0.0f, y, 0.0f}, normal, {0.5f, 0.5f});
        const std::uint32_t first = static_cast<std::uint32_t>(_positions.size());
        // One rim vertex more than wedges: the last lies on the first and closes the fan without
        // wrapping the index. With 32 segments the disc has 34 vertices, the centre included.
        for (int s = 0; s <= segments; ++s) {
            const float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(phi);
            const float n = std::sin(phi);
            Vertex({radius * c, y, radius * n}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * n});
        }
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            if (facingUp) {
                // The angle runs from +x to +z, anticlockwise seen from above, so the top takes
                // the higher index first.
                Triangle(centre, first + s + 1, first + s);
            } else {
                Triangle(centre, first + s, first + s + 1);
            }
        }
    }
    // Moves the arrays out, so a Builder is spent after one call.
    std::unique_ptr<Mesh> Finish() {
        auto mesh = std::make_unique<Mesh>();
        mesh->SetVertices(std::move(_positions));
        mesh->SetNormals(std::move(_normals));
        mesh->SetUvs(std::move(_uvs));
        mesh->SetIndices(std::move(_indices));
        return mesh;
    }

private:
    std::vector<glm::vec3> _positions;
    std::vector<glm::vec3> _normals;
    std::vector<glm::vec2> _uvs;
    std::vector<std::uint32_t> _indices;
};

}  // namespace

std::unique_ptr<Mesh> PrimitiveMeshes::Box(glm::vec3 size) {
    const glm::vec3 half = size * 0.5f;
    struct Face {
        glm::vec3 normal;
        glm::vec3 u;  // v = normal x u, so u x v = normal
    };
    const std::array<Face, 6> faces = {{
        {{1, 0, 0}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}},
        {{0, -1, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}},
        {{0, 0, -1}, {1, 0, 0}},
    }};
    Builder b;
    for (const Face& face : faces) {
        // For the +x face, u is +y and v comes out as +z. With size 2 the corners run (1, -1, -1),
        // (1, 1, -1), (1, 1, 1), (1, -1, 1).
        const glm::vec3 v = glm::cross(face.normal, face.u);
        const glm::vec3 centre = face.normal * half;
        const glm::vec3 du = face.u * half;
        const glm::vec3 dv = v * half;
        // Four vertices per face, 24 in all, as a box corner needs a different normal on each of
        // its three faces.
        const std::uint32_t p0 = b.Vertex(centre - du - dv, face.normal, {0, 0});
        const std::uint32_t p1 = b.Vertex(centre + du - dv, face.normal, {1, 0});
        const std::uint32_t p2 = b.Vertex(centre + du + dv, face.normal, {1, 1});
        const std::uint32_t p3 = b.Vertex(centre - du + dv, face.normal, {0, 1});
        b.Quad(p0, p1, p2, p3);
    }
    return b.Finish();
}

std::unique_ptr<Mesh> PrimitiveMeshes::Sphere(float radius, int segments, int rings) {
    // Fewer than 3 segments or 2 rings would enclose no volume; the clamp also keeps the divisions
    // below from zero.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    const auto columns = static_cast<std::uint32_t>(segments + 1);
    // Ring 0 is the top pole and the last ring the bottom one. The column at s == segments repeats
    // the first position with u = 1 instead of 0, so the texture does not run backwards across the
    // seam.
    for (int r = 0; r <= rings; ++r) {
        const float theta = kPi * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= segments; ++s) {
            const float phi = kTwoPi * static_cast<float>(s) / static_cast<float>(segments);
            const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta),
                              std::sin(theta) * std::sin(phi));
            b.Vertex(n * radius, n,
                     {static_cast<float>(s) / static_cast<float>(segments),
                      1.0f - static_cast<float>(r) / static_cast<float>(rings)});
        }
    }
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r) {
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // With 32 segments a row has 33 vertices: ring 1, segment 0 gives a = 33 and c = 66,
            // hence triangles 33, 34, 67 and 33, 67, 66.
            const std::uint32_t a = r * columns + s;  // this ring, this segment
            const std::uint32_t c = (r + 1) * columns + s;
            // The rings at the poles are points: one triangle each, not two.
            if (r != 0) {
                b.Triangle(a, a + 1, c + 1);
            }
            if (r + 1 != static_cast<std::uint32_t>(rings)) {
                b.Triangle(a, c + 1, c);
            }
        }
    }
    return b.Finish();
}

std::unique_ptr<Mesh> PrimitiveMeshes::Cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    Builder b;
    std::uint32_t previousBottom = 0;
    std::uint32_t previousTop = 0;
    // Each step adds a bottom and a top vertex and joins them to the previous pair, so step 0 has
    // nothing to join yet.
    for (int s = 0; s <= segments; ++s) {
        const float t = static_cast<float>(s) / static_cast<float>(segments);
        const float phi = kTwoPi * t;
        const glm::vec3 n(std::cos(phi), 0.0f, std::sin(phi));
        const std::uint32_t bottom = b.Vertex(n * radius + glm::vec3(0, -half, 0), n, {t, 0});
        const std::uint32_t top = b.Vertex(n * radius + glm::vec3(0, half, 0), n, {t, 1});
        if (s > 0) {
            b.Quad(previousBottom, previousTop, top, bottom);
        }
        previousBottom = bottom;
        previousTop = top;
    }
    // The caps bring their own rim vertices because their normals point along y, not outward like
    // the side's.
    b.Disc(radius, half, segments, true);
    b.Disc(radius, -half, segments, false);
    return b.Finish();
}

std::unique_ptr<Mesh> PrimitiveMeshes::Cone(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    const float half = height * 0.5f;
    Builder b;
    // The side leans in: its normal tilts up by the slope.
    const auto sideNormal = [&](float phi) {
        // At right angles to the slanted edge (-radius, height), as its dot product with (height,
        // radius) is zero. Radius 0.5 and height 1 give about 0.89 outward and 0.45 up.
        return glm::normalize(glm::vec3(height * std::cos(phi), radius, height * std::sin(phi)));
    };
    for (int s = 0; s < segments; ++s) {
        const float t0 = static_cast<float>(s) / static_cast<float>(segments);
        const float t1 = static_cast<float>(s + 1) / static_cast<float>(segments);
        const float phi0 = kTwoPi * t0;
        const float phi1 = kTwoPi * t1;
        const std::uint32_t b0 = b.Vertex({radius * std::cos(phi0), -half, radius * std::sin(phi0)},
                                          sideNormal(phi0), {t0, 0});
        // One apex per wedge, so each wedge's tip has its own normal.
        const std::uint32_t apex =
            b.Vertex({0, half, 0}, sideNormal((phi0 + phi1) * 0.5f), {(t0 + t1) * 0.5f, 1});
        const std::uint32_t b1 = b.Vertex({radius * std::cos(phi1), -half, radius * std::sin(phi1)},
                                          sideNormal(phi1), {t1, 0});
        b.Triangle(b0, apex, b1);
    }
    b.Disc(radius, -half, segments, false);
    return b.Finish();
}

std::unique_ptr<Mesh> PrimitiveMeshes::Plane(float width, float depth, int subdivisions) {
    subdivisions = std::max(subdivisions, 1);
    const glm::vec3 up(0.0f, 1.0f, 0.0f);
    const auto columns = static_cast<std::uint32_t>(subdivisions + 1);
    Builder b;
    for (int j = 0; j <= subdivisions; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(subdivisions);
        for (int i = 0; i <= subdivisions; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(subdivisions);
            b.Vertex({(u - 0.5f) * width, 0.0f, (v - 0.5f) * depth}, up, {u, v});
        }
    }
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(subdivisions); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(subdivisions); ++i) {
            // With 2 subdivisions a row has 3 vertices, so cell (1, 1) uses 4, 5, 7 and 8.
            const std::uint32_t p00 = j * columns + i;
            const std::uint32_t p10 = p00 + 1;
            const std::uint32_t p01 = p00 + columns;
            const std::uint32_t p11 = p01 + 1;
            b.Quad(p00, p01, p11, p10);  // from +z toward +x: clockwise seen from above
        }
    }
    return b.Finish();
}

std::unique_ptr<Mesh> PrimitiveMeshes::Create(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box:
            return Box(glm::vec3(1.0f));
        case PrimitiveType::Sphere:
            return Sphere(0.5f);
        case PrimitiveType::Cylinder:
            return Cylinder(0.5f, 1.0f);
        case PrimitiveType::Cone:
            return Cone(0.5f, 1.0f);
        case PrimitiveType::Plane:
            return Plane(1.0f, 1.0f);
        case PrimitiveType::None:
            break;
    }
    return nullptr;
}

std::shared_ptr<Mesh> PrimitiveMeshes::Shared(PrimitiveType type) {
    // Weak, so the shapes (and their GPU copies) go with the last object that used them.
    static std::array<std::weak_ptr<Mesh>, 6> cache;
    // The type's number is the slot, so a new shape needs a larger array; past its end the answer
    // is null.
    const auto index = static_cast<std::size_t>(type);
    if (type == PrimitiveType::None || index >= cache.size()) {
        return nullptr;
    }
    if (std::shared_ptr<Mesh> alive = cache[index].lock()) {
        return alive;
    }
    // The local pointer keeps the new mesh alive, as the weak cache entry does not. Holders share
    // one mesh, so a change to it shows for each of them.
    std::shared_ptr<Mesh> mesh = Create(type);
    cache[index] = mesh;
    return mesh;
}

}  // namespace engine
