#include "gzip_writer.h"

#include <zlib.h>

#include <limits>
#include <vector>

namespace molstruct::cli {

struct GzipWriter::Stream {
    z_stream z{};
    bool open = false;
    std::vector<unsigned char> out = std::vector<unsigned char>(std::size_t{1} << 18);
};

GzipWriter::GzipWriter(Sink sink, void* context)
    : m_stream(std::make_unique<Stream>()), m_sink(sink), m_context(context) {
    // 15 + 16: the largest window, with a gzip header and trailer.
    m_stream->open = deflateInit2(&m_stream->z, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8,
                                  Z_DEFAULT_STRATEGY) == Z_OK;
}

GzipWriter::~GzipWriter() {
    if (m_stream->open) {
        deflateEnd(&m_stream->z);
    }
}

bool GzipWriter::Deflate(int flush) {
    z_stream& z = m_stream->z;
    std::vector<unsigned char>& out = m_stream->out;
    int status = Z_OK;
    do {
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        status = deflate(&z, flush);
        if (status == Z_STREAM_ERROR) {
            return false;
        }
        const std::size_t produced = out.size() - z.avail_out;
        if (produced > 0 &&
            !m_sink(m_context,
                    std::string_view(reinterpret_cast<const char*>(out.data()), produced))) {
            return false;
        }
    } while (z.avail_out == 0 || (flush == Z_FINISH && status != Z_STREAM_END));
    return true;
}

bool GzipWriter::Write(std::string_view bytes) {
    if (!m_stream->open) {
        return false;
    }
    constexpr std::size_t kMaxPiece = std::numeric_limits<uInt>::max() / 2;
    while (!bytes.empty()) {
        const std::string_view piece = bytes.substr(0, kMaxPiece);
        bytes.remove_prefix(piece.size());
        m_stream->z.next_in =
            reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));  // zlib reads only
        m_stream->z.avail_in = static_cast<uInt>(piece.size());
        if (!Deflate(Z_NO_FLUSH)) {
            return false;
        }
    }
    return true;
}

bool GzipWriter::Finish() {
    return m_stream->open && Deflate(Z_FINISH);
}

}  // namespace molstruct::cli
