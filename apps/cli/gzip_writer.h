#pragma once

#include <memory>
#include <string_view>

namespace molstruct::cli {

// Compresses the bytes written to it into one gzip member and hands the compressed bytes to
// sink in blocks.
class GzipWriter {
  public:
    using Sink = bool (*)(void* context, std::string_view bytes);

    GzipWriter(Sink sink, void* context);
    ~GzipWriter();
    GzipWriter(const GzipWriter&) = delete;
    GzipWriter& operator=(const GzipWriter&) = delete;

    // False when the sink refused a block or the compressor failed.
    bool Write(std::string_view bytes);
    // Ends the member (its checksum and length); false as for Write.
    bool Finish();

  private:
    struct Stream;
    bool Deflate(int flush);

    std::unique_ptr<Stream> m_stream;
    Sink m_sink;
    void* m_context;
};

}  // namespace molstruct::cli
