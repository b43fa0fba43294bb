/*
 * Compresses texts with the code under test and inflates them with zlib directly, so an error in
 * the compressor cannot cancel itself out. It also checks that equal input gives equal bytes.
 */
#include "engine/sdk/Gzip.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

namespace engine::sdk {
namespace {

std::string Gunzip(const std::string& packed) {
    z_stream stream{};
    // 15 is zlib's largest window, and adding 16 makes it accept only the gzip format, so a bare
    // zlib stream would fail.
    EXPECT_EQ(inflateInit2(&stream, 15 + 16), Z_OK);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    std::string out;
    int result = Z_OK;
    // Ends on Z_STREAM_END or on an error; cut-off input gives Z_BUF_ERROR, so the loop cannot
    // spin.
    while (result == Z_OK) {
        char chunk[4096];
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof(chunk);
        result = inflate(&stream, Z_NO_FLUSH);
        out.append(chunk, sizeof(chunk) - stream.avail_out);
    }
    EXPECT_EQ(result, Z_STREAM_END) << "a whole gzip stream";
    inflateEnd(&stream);
    return out;
}

TEST(Gzip, CompressesToAStreamThatInflatesBackTheSameEveryTime) {
    // Comes to about 13,000 bytes, so Gunzip needs several 4096-byte chunks.
    std::string lines;
    for (int i = 0; i < 200; ++i) {
        lines += R"({"kind":"event","name":"PlayTimeData","payload":{"PlayTime":)" +
                 std::to_string(i) + "}}\n";
    }
    for (const std::string& text : {std::string(), std::string("x"), lines}) {
        std::string packed;
        ASSERT_TRUE(GzipCompress(text, packed));
        // 10 bytes of header and 8 of trailer, even for empty text.
        ASSERT_GE(packed.size(), 18u) << "a gzip header and trailer at least";
        EXPECT_EQ(static_cast<unsigned char>(packed[0]), 0x1f) << "gzip magic";
        EXPECT_EQ(static_cast<unsigned char>(packed[1]), 0x8b);
        EXPECT_TRUE(Gunzip(packed) == text) << "inflates back to the " << text.size() << " bytes";
        std::string again;
        ASSERT_TRUE(GzipCompress(text, again));
        EXPECT_EQ(again, packed) << "a resent batch is the same bytes";
    }
    std::string packed;
    ASSERT_TRUE(GzipCompress(lines, packed));
    EXPECT_LT(packed.size() * 5, lines.size()) << "repetitive lines shrink well";
}

}  // namespace
}  // namespace engine::sdk
