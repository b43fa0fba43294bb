/*
 * Looks through a PNG file before it is decoded and describes what is wrong with its size or its
 * packed pixels. It walks the chunks, takes from the header how many bytes the pixels may unpack
 * to, and inflates the image data to count them. An empty result means nothing to report here,
 * which includes files that are missing, cut short or not PNG: those are left to the decoder.
 */
#include "engine/scene/PngCheck.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

#include <fmt/format.h>
#include <zlib.h>

namespace engine {

namespace {

// In pixels, 32768 a side; the bound also keeps the size sums below far from overflowing 64 bits.
constexpr std::uint64_t kMostSide = 1 << 15;

std::uint32_t BigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// Samples per pixel, with 0 for a colour type PNG does not define; the caller treats that as a bad
// header.
int ChannelsOf(unsigned colourType) {
    switch (colourType) {
        case 0:
            return 1;  // grey
        case 2:
            return 3;  // rgb
        case 3:
            return 1;  // palette
        case 4:
            return 2;  // grey and alpha
        case 6:
            return 4;  // rgba
        default:
            return 0;
    }
}

}  // namespace

std::string PngCheck::Problem(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return {};  // the decoder says it cannot open it
    }
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                           std::istreambuf_iterator<char>());
    static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature plus a whole header chunk: 4 bytes length, 4 type, 13 data and 4 checksum.
    if (bytes.size() < 8 + 25 ||
        !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) {
        return {};  // not a PNG: the decoder says what it is not
    }
    std::uint64_t limit = 0;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return "its data cannot be checked";
    }
    std::array<unsigned char, 16384> scratch{};
    std::uint64_t produced = 0;
    std::string problem;
    bool ended = false;
    std::size_t at = 8;
    while (at + 12 <= bytes.size() && problem.empty() && !ended) {
        const std::uint32_t length = BigEndian(&bytes[at]);
        const std::string type(reinterpret_cast<const char*>(&bytes[at + 4]), 4);
        // Subtracting on the right avoids an overflow in the sum; the loop condition guarantees
        // that 12 bytes are left.
        if (length > bytes.size() - at - 12) {
            break;  // cut short: the decoder reports it
        }
        const unsigned char* data = &bytes[at + 8];
        if (type == "IHDR" && length >= 13) {
            const std::uint64_t width = BigEndian(data);
            const std::uint64_t height = BigEndian(data + 4);
            const int channels = ChannelsOf(data[9]);
            if (width == 0 || height == 0 || width > kMostSide || height > kMostSide ||
                channels == 0) {
                problem = fmt::format("its header claims {} x {} pixels", width, height);
                break;
            }
            // Bytes in a row, rounded up. 100 rgb pixels of 8 bits give (2400 + 7) / 8 = 300; with
            // 50 rows the limit is 2 * 50 * 301 + 1024 = 31124.
            const std::uint64_t row =
                (width * static_cast<std::uint64_t>(channels) * data[8] + 7) / 8;
            // Interlaced passes add a filter byte a row each: twice the plain size covers them.
            limit = 2 * height * (row + 1) + 1024;
        } else if (type == "IDAT") {
            // A header that was accepted leaves at least 1024 here, so zero can only mean that
            // none came yet.
            if (limit == 0) {
                problem = "its image data comes before its header";
                break;
            }
            // The image data is one zlib stream that may be split over several chunks, so `stream`
            // and `produced` carry on from chunk to chunk.
            stream.next_in = const_cast<unsigned char*>(data);
            stream.avail_in = length;
            while (stream.avail_in > 0) {
                // The same buffer is overwritten each round: only the number of bytes counts, so
                // memory stays constant however much the data unpacks to.
                stream.next_out = scratch.data();
                stream.avail_out = static_cast<uInt>(scratch.size());
                const int status = inflate(&stream, Z_NO_FLUSH);
                produced += scratch.size() - stream.avail_out;
                if (produced > limit) {
                    problem = fmt::format(
                        "its image data inflates past the {} bytes its size "
                        "holds",
                        limit);
                    break;
                }
                if (status == Z_STREAM_END) {
                    ended = true;
                    break;
                }
                if (status != Z_OK) {
                    problem = "its image data is damaged";
                    break;
                }
            }
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    // The loop is left by `break` and not by `return`, so zlib's state is released on each path.
    inflateEnd(&stream);
    return problem;
}

}  // namespace engine
