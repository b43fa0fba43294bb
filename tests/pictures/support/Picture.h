#pragma once
// A photographed frame as RGBA rows (top row first, as in the PNG), with the measurements the
// picture tests make on it.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <vector>

#include <stb_image.h>

namespace game::pictures {

struct Rgb {
    int r = 0;
    int g = 0;
    int b = 0;
};

// A rectangle in picture pixels, top-left origin, end exclusive.
struct PixelBox {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;

    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
    bool Empty() const { return x1 <= x0 || y1 <= y0; }
    int Area() const { return Empty() ? 0 : Width() * Height(); }
};

class Picture {
public:
    static Picture Load(const std::filesystem::path& file) {
        Picture picture;
        int channels = 0;
        unsigned char* data =
            stbi_load(file.c_str(), &picture._width, &picture._height, &channels, 4);
        if (data != nullptr) {
            picture._rgba.assign(data, data + static_cast<std::size_t>(picture._width) *
                                                  static_cast<std::size_t>(picture._height) * 4);
            stbi_image_free(data);
        }
        return picture;
    }

    int Width() const { return _width; }
    int Height() const { return _height; }
    bool Empty() const { return _rgba.empty(); }
    PixelBox Whole() const { return {0, 0, _width, _height}; }

    Rgb At(int x, int y) const {
        const unsigned char* p = &_rgba[(static_cast<std::size_t>(y) * _width + x) * 4];
        return {p[0], p[1], p[2]};
    }

    // Distinct colours in the box, sampled every `step` pixels, counting at most `cap`.
    std::size_t DistinctColours(const PixelBox& box, int step = 2, std::size_t cap = 4096) const {
        std::set<std::uint32_t> seen;
        for (int y = box.y0; y < box.y1 && seen.size() < cap; y += step) {
            for (int x = box.x0; x < box.x1; x += step) {
                const Rgb c = At(x, y);
                seen.insert(static_cast<std::uint32_t>(c.r | c.g << 8 | c.b << 16));
            }
        }
        return seen.size();
    }

    // Pixels in the box (every `step`) for which `test` holds.
    template <class Test>
    int Count(const PixelBox& box, Test test, int step = 1) const {
        int count = 0;
        for (int y = box.y0; y < box.y1; y += step) {
            for (int x = box.x0; x < box.x1; x += step) {
                count += test(At(x, y)) ? 1 : 0;
            }
        }
        return count;
    }

    // Whether every pixel of the box has the same colour.
    bool Uniform(const PixelBox& box) const {
        const Rgb first = At(box.x0, box.y0);
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                const Rgb c = At(x, y);
                if (c.r != first.r || c.g != first.g || c.b != first.b) {
                    return false;
                }
            }
        }
        return true;
    }

    // Pixels of the box that differ from `other` by more than `tolerance` in some channel.
    int Differences(const Picture& other, const PixelBox& box, int tolerance = 8) const {
        int count = 0;
        for (int y = box.y0; y < box.y1; ++y) {
            for (int x = box.x0; x < box.x1; ++x) {
                const Rgb a = At(x, y);
                const Rgb b = other.At(x, y);
                count += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) >
                                 tolerance
                             ? 1
                             : 0;
            }
        }
        return count;
    }

private:
    int _width = 0;
    int _height = 0;
    std::vector<unsigned char> _rgba;
};

inline bool Near(const Rgb& c, const Rgb& want, int tolerance) {
    return std::abs(c.r - want.r) <= tolerance && std::abs(c.g - want.g) <= tolerance &&
           std::abs(c.b - want.b) <= tolerance;
}

}  // namespace game::pictures
