#pragma once

#include "molstruct/platform/export.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace molstruct::io {

// Inflates gzip data read from a source, member after member (concatenated members make one
// stream, as gzip writes them), in bounded memory. Inflates with ISA-L where the build has it,
// else with zlib.
class MemberChecksums;

class MOLSTRUCT_API GzipStream {
  public:
    // Reads up to size compressed bytes: the count, 0 at the end, -1 on an error (errno set).
    using Source = std::function<long(char* buffer, std::size_t size)>;

    explicit GzipStream(Source source);
    // With checksumsApart, the CRC-32 of each member's text is left to it where the backend
    // allows (ChecksApart): Read then returns text that is not checked yet, and the reader
    // passes it through checksumsApart, which must outlive the stream.
    GzipStream(Source source, MemberChecksums* checksumsApart);
    ~GzipStream();
    GzipStream(const GzipStream&) = delete;
    GzipStream& operator=(const GzipStream&) = delete;

    // Inflates up to size bytes: the count, 0 at the end of the last member, -1 when the data
    // is truncated or corrupt (Failure() says how) or the source failed (errno kept).
    long Read(char* buffer, std::size_t size);

    // Why the data could not be inflated; empty when it could, or when the source failed.
    const std::string& Failure() const { return m_failure; }
    // Compressed bytes taken from the source; may be asked from another thread.
    std::uint64_t BytesIn() const { return m_bytesIn.load(std::memory_order_relaxed); }
    // The library that inflates: "ISA-L" or "zlib".
    static const char* Backend();
    // Whether the backend leaves the CRC-32 check to a MemberChecksums when given one.
    static bool ChecksApart();

  private:
    class Inflater;

    bool FillInput();
    long Fail(std::string failure);

    Source m_source;
    std::unique_ptr<Inflater> m_inflater;
    std::unique_ptr<char[]> m_input;
    std::size_t m_inputStart = 0;
    std::size_t m_inputEnd = 0;
    std::atomic<std::uint64_t> m_bytesIn{0};
    bool m_inMember = true;  // a member has started and not ended; the input starts with one
    bool m_sourceDone = false;
    bool m_failed = false;
    std::string m_failure;
};

}  // namespace molstruct::io
