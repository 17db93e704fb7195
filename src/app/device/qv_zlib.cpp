#include "app/device/qv_zlib.h"

#include "platform/core/Error.h"

#include <zlib.h>

#include <climits>
#include <vector>

namespace veldrane {
namespace {

// zlib counts in 32-bit units.
uInt Size(size_t size) {
    if (size > UINT_MAX / 2) Fail("{} bytes are too many for one zlib stream", size);
    return static_cast<uInt>(size);
}

Bytef* In(std::string_view src) { return reinterpret_cast<Bytef*>(const_cast<char*>(src.data())); }
Bytef* Out(std::span<char> dst) { return reinterpret_cast<Bytef*>(dst.data()); }

// A length is positive; a stream that wants a dictionary is as good as damaged here, and must not pass for one.
int Result(int status, const z_stream& stream) {
    if (status == Z_STREAM_END) return static_cast<int>(stream.total_out);
    return status > 0 ? Z_DATA_ERROR : status;
}

}  // namespace

int qv_zlib::compress(std::string_view src, std::span<char> dst, int level) {
    z_stream stream{};
    if (deflateInit(&stream, level) != Z_OK) return Z_STREAM_ERROR;
    stream.next_in = In(src);
    stream.avail_in = Size(src.size());
    stream.next_out = Out(dst);
    stream.avail_out = Size(dst.size());
    const int status = deflate(&stream, Z_FINISH);
    const int result = Result(status, stream);
    deflateEnd(&stream);
    return result;
}

int qv_zlib::uncompress(std::string_view src, std::span<char> dst) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return Z_STREAM_ERROR;
    stream.next_in = In(src);
    stream.avail_in = Size(src.size());
    stream.next_out = Out(dst);
    stream.avail_out = Size(dst.size());
    const int status = inflate(&stream, Z_FINISH);
    const int result = Result(status, stream);
    inflateEnd(&stream);
    return result;
}

int qv_zlib::getplainsize(std::string_view src, int tsize) {
    if (tsize <= 0) return -1;
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return -1;
    std::vector<char> scratch(static_cast<size_t>(tsize));
    stream.next_in = In(src);
    stream.avail_in = Size(src.size());
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = Out(scratch);
        stream.avail_out = static_cast<uInt>(tsize);
        status = inflate(&stream, Z_NO_FLUSH);
    }
    const bool whole = status == Z_STREAM_END && stream.total_out <= INT_MAX;
    const auto size = static_cast<int>(stream.total_out);
    inflateEnd(&stream);
    return whole ? size : -1;
}

std::string qv_zlib::Zip::Compress(std::string_view data, int level) {
    // Room for what does not shrink, too.
    std::string out(compressBound(Size(data.size())), '\0');
    const int length = qv_zlib::compress(data, out, level);
    if (length <= 0) Fail("zlib could not compress {} bytes (status {})", data.size(), length);
    out.resize(static_cast<size_t>(length));
    return out;
}

std::string qv_zlib::Zip::Uncompress(std::string_view data) {
    constexpr int kStep = 128;
    const int size = getplainsize(data, kStep);
    if (size <= 0) return {};
    std::string out(static_cast<size_t>(size), '\0');
    if (uncompress(data, out) != size) return {};
    return out;
}

}  // namespace veldrane
