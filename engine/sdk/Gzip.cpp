/*
 * Compresses a whole buffer into gzip form with a single zlib call, leaving the output empty on
 * failure.
 */
#include "engine/sdk/Gzip.h"

#include <zlib.h>

namespace engine::sdk {

bool GzipCompress(std::string_view in, std::string& out) {
    out.clear();
    z_stream stream{};
    // 15 window bits plus 16: a gzip wrapper instead of zlib's.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
        Z_OK) {
        return false;
    }
    // deflateBound gives the worst-case size, so one deflate call with Z_FINISH has room to
    // complete.
    out.resize(deflateBound(&stream, static_cast<uLong>(in.size())) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const std::size_t written = stream.total_out;
    deflateEnd(&stream);
    // Only Z_STREAM_END means the whole stream, trailer included, was written; Z_OK would mean
    // output space ran out.
    if (result != Z_STREAM_END) {
        out.clear();
        return false;
    }
    out.resize(written);
    return true;
}

}  // namespace engine::sdk
