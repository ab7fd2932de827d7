/*
 * Turns a source of compressed bytes into a stream of inflated text behind one Read call. Read
 * refills a fixed input buffer when it is used up and passes the rest of it to Inflater::Step,
 * which advances the input and output positions and tells when a member ends. The build picks one
 * of two Inflater classes with the same interface: the ISA-L one parses headers and trailers
 * itself, while the zlib one leaves them to the library. Corrupt or truncated data makes the
 * stream fail for good, but an error of the source does not.
 */
#include "molstruct/io/gzip_stream.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <string_view>

#include "molstruct/io/gzip_checksums.h"
#include "molstruct/io/gzip_member.h"

#if MOLSTRUCT_HAVE_ISAL
#include <isa-l/igzip_lib.h>
#else
#include <zlib.h>
#endif

namespace molstruct::io {
namespace {

constexpr std::size_t kInputBytes = std::size_t{256} << 10;
constexpr const char* kChecksumMismatch = "corrupt gzip data (checksum mismatch)";

// The inflaters count in 32 bits.
std::uint32_t Count32(std::size_t size) {
    constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
    // A larger size is cut to the maximum; the callers subtract only what was really used, so the
    // rest waits for a later step.
    return static_cast<std::uint32_t>(size < kMax ? size : kMax);
}

}  // namespace

// One inflater state, reset at the start of each member. Step inflates from the input into
// the output, advances both, and says whether the member has ended; false and a reason when the
// data is corrupt.
#if MOLSTRUCT_HAVE_ISAL

// ISA-L inflates the raw deflate data; the member's header and trailer are read here, so that
// the CRC-32 of the text can be left to another thread (MemberChecksums) or computed here.
class GzipStream::Inflater {
  public:
    explicit Inflater(MemberChecksums* checksumsApart)
        : m_state(std::make_unique<inflate_state>()), m_checksumsApart(checksumsApart) {
        // Needed here because Read starts only the members after the first: m_inMember is true
        // from the beginning.
        StartMember();
    }

    // Leaves m_textSize alone, since MemberEnded wants the end of a member counted over the text
    // of all members.
    void StartMember() {
        isal_inflate_init(m_state.get());
        // Raw deflate: ISA-L then neither expects a gzip header nor checks a trailer, which
        // m_header and m_trailer handle.
        m_state->crc_flag = ISAL_DEFLATE;
        m_header.Reset();
        m_trailer.Reset();
        m_part = Part::kHeader;
        m_crc = 0;
        m_memberSize = 0;
    }

    bool Step(const char*& in, std::size_t& inSize, char*& out, std::size_t& outSize,
              bool& memberEnded, std::string& failure) {
        memberEnded = false;
        // The parts are tried in order and each moves m_part on when it is done, so one call can
        // go from header to trailer. A part that runs out of input leaves m_part as it is, which
        // skips the later ones.
        if (m_part == Part::kHeader && !TakeHeader(in, inSize, failure)) {
            return false;
        }
        if (m_part == Part::kDeflate && !InflateDeflate(in, inSize, out, outSize, failure)) {
            return false;
        }
        if (m_part == Part::kTrailer && !TakeTrailer(in, inSize, failure)) {
            return false;
        }
        memberEnded = m_part == Part::kEnded;
        return true;
    }

  private:
    enum class Part { kHeader, kDeflate, kTrailer, kEnded };

    static const unsigned char* Bytes(const char* in) {
        return reinterpret_cast<const unsigned char*>(in);
    }

    bool TakeHeader(const char*& in, std::size_t& inSize, std::string& failure) {
        const std::size_t taken = m_header.Take(Bytes(in), inSize);
        in += taken;
        inSize -= taken;
        switch (m_header.State()) {
            case GzipHeaderReader::Status::kIncomplete:
                // The header took all the input; returning true lets Read fetch more and come back
                // to the same part.
                return true;
            case GzipHeaderReader::Status::kComplete:
                m_part = Part::kDeflate;
                return true;
            case GzipHeaderReader::Status::kNotGzip:
                failure = "not gzip data (bad header)";
                return false;
            case GzipHeaderReader::Status::kChecksumMismatch:
                break;
        }
        failure = kChecksumMismatch;
        return false;
    }

    bool InflateDeflate(const char*& in, std::size_t& inSize, char*& out, std::size_t& outSize,
                        std::string& failure) {
        inflate_state& state = *m_state;
        // The inflater reads the input and does not write it.
        state.next_in = const_cast<std::uint8_t*>(Bytes(in));
        state.avail_in = Count32(inSize);
        state.next_out = reinterpret_cast<std::uint8_t*>(out);
        state.avail_out = Count32(outSize);
        const std::uint32_t inGiven = state.avail_in;
        const std::uint32_t outGiven = state.avail_out;
        const int status = isal_inflate(&state);
        // What was used is the difference between the counts given and those left, as the inflater
        // may stop early on either side.
        const std::size_t produced = outGiven - state.avail_out;
        // With a MemberChecksums the text is not summed here, which saves this thread the work.
        if (m_checksumsApart == nullptr) {
            m_crc = Crc32(m_crc, reinterpret_cast<const unsigned char*>(out), produced);
        }
        m_memberSize += produced;
        m_textSize += produced;
        in += inGiven - state.avail_in;
        inSize -= inGiven - state.avail_in;
        out += produced;
        outSize -= produced;
        // Only negative codes are errors; running out of input or output room gives zero or a
        // positive one and the next step goes on.
        if (status < 0) {
            failure = "corrupt gzip data (invalid compressed block)";
            return false;
        }
        if (state.block_state == ISAL_BLOCK_FINISH) {
            // Must come before TakeTrailer reads any input: these bytes precede it in the data and
            // were already counted as used.
            TakeHeldTrailerBytes();
            m_part = Part::kTrailer;
        }
        return true;
    }

    // ISA-L reads its input ahead in words: the whole bytes left in its bit buffer after the
    // deflate data, past the bits that fill its last byte, are the trailer's first bytes.
    void TakeHeldTrailerBytes() {
        const inflate_state& state = *m_state;
        if (state.read_in_length <= 0) {
            return;
        }
        // With 29 bits left, 29 / 8 gives 3 whole bytes, and the 29 % 8 = 5 low bits shifted out
        // below are the padding of the last deflate byte.
        const auto held = static_cast<std::size_t>(state.read_in_length / 8);
        const std::uint64_t bits = state.read_in >> (state.read_in_length % 8);
        std::array<unsigned char, 8> bytes{};
        // Stopping at eight bytes also keeps the shift below the 64 bits of the value.
        for (std::size_t i = 0; i < held && i < bytes.size(); ++i) {
            bytes[i] = static_cast<unsigned char>(bits >> (8 * i));
        }
        m_trailer.Take(bytes.data(), std::min(held, bytes.size()));
    }

    bool TakeTrailer(const char*& in, std::size_t& inSize, std::string& failure) {
        const std::size_t taken = m_trailer.Take(Bytes(in), inSize);
        in += taken;
        inSize -= taken;
        // The trailer can be split between two input buffers; m_trailer keeps its first bytes
        // until the next step.
        if (!m_trailer.Complete()) {
            return true;
        }
        // The trailer holds the size modulo 2^32, so the cast is needed for long members: a text
        // of 2^32 + 5 bytes is stored as 5.
        const bool sizeMatches = m_trailer.TextSize() == static_cast<std::uint32_t>(m_memberSize);
        if (!sizeMatches || (m_checksumsApart == nullptr && m_trailer.Crc() != m_crc)) {
            failure = kChecksumMismatch;
            return false;
        }
        if (m_checksumsApart != nullptr) {
            // The size is checked by now, but the CRC is only handed over. m_textSize includes
            // this member, so it is the position where its text ends.
            m_checksumsApart->MemberEnded(m_textSize, m_trailer.Crc());
        }
        m_part = Part::kEnded;
        return true;
    }

    std::unique_ptr<inflate_state> m_state;
    // Not owned; null means that the CRC is computed and checked here.
    MemberChecksums* m_checksumsApart;
    GzipHeaderReader m_header;
    GzipTrailerReader m_trailer;
    Part m_part = Part::kHeader;
    std::uint32_t m_crc = 0;         // of the member's text, unless checked apart
    std::uint64_t m_memberSize = 0;  // of the member's text
    std::uint64_t m_textSize = 0;    // of all members' text
};

bool GzipStream::ChecksApart() {
    return true;
}

const char* GzipStream::Backend() {
    return "ISA-L";
}

#else

class GzipStream::Inflater {
  public:
    // zlib checks each member's CRC-32 as it inflates.
    explicit Inflater(MemberChecksums* /*checksumsApart*/) {
        // Adding 16 to the window bits makes zlib expect a gzip header and trailer, and MAX_WBITS
        // allows the largest window.
        m_ready = inflateInit2(&m_stream, 16 + MAX_WBITS) == Z_OK;
    }
    ~Inflater() {
        if (m_ready) {
            inflateEnd(&m_stream);
        }
    }
    // A copy would share zlib's internal state, and both destructors would end it.
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    void StartMember() {
        if (m_ready) {
            m_ready = inflateReset(&m_stream) == Z_OK;
        }
    }

    bool Step(const char*& in, std::size_t& inSize, char*& out, std::size_t& outSize,
              bool& memberEnded, std::string& failure) {
        // Setting up the stream can fail in the constructor, which has no way to report it, so the
        // first step does.
        if (!m_ready) {
            failure = "cannot inflate: out of memory";
            return false;
        }
        // zlib reads the input and does not write it.
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in));
        m_stream.avail_in = Count32(inSize);
        m_stream.next_out = reinterpret_cast<Bytef*>(out);
        m_stream.avail_out = Count32(outSize);
        const uInt inGiven = m_stream.avail_in;
        const uInt outGiven = m_stream.avail_out;
        const int status = inflate(&m_stream, Z_NO_FLUSH);
        in += inGiven - m_stream.avail_in;
        inSize -= inGiven - m_stream.avail_in;
        out += outGiven - m_stream.avail_out;
        outSize -= outGiven - m_stream.avail_out;
        memberEnded = status == Z_STREAM_END;
        // Z_BUF_ERROR says only that no progress was possible, which is not corruption; Read
        // decides whether the stream is stuck.
        if (status == Z_OK || status == Z_STREAM_END || status == Z_BUF_ERROR) {
            return true;
        }
        failure = Reason(status);
        return false;
    }

  private:
    // zlib tells a bad checksum (of the header, the text or its size) by its message only.
    std::string Reason(int status) const {
        // The totals restart with each member, so this also catches bytes after a member that do
        // not begin another one.
        if (status == Z_DATA_ERROR && m_stream.total_out == 0 && m_stream.total_in < 10) {
            return "not gzip data (bad header)";
        }
        // The message may be null, from which a string_view must not be made.
        const std::string_view message = m_stream.msg != nullptr ? m_stream.msg : "";
        if (message == "incorrect data check" || message == "incorrect length check" ||
            message == "header crc mismatch") {
            // The same text as the ISA-L inflater gives, so a caller sees one wording with either
            // backend.
            return kChecksumMismatch;
        }
        return "corrupt gzip data (invalid compressed block)";
    }

    z_stream m_stream{};
    bool m_ready = false;
};

const char* GzipStream::Backend() {
    return "zlib";
}

bool GzipStream::ChecksApart() {
    return false;
}

#endif

GzipStream::GzipStream(Source source, MemberChecksums* checksumsApart)
    : m_source(std::move(source)),
      m_inflater(std::make_unique<Inflater>(checksumsApart)),
      m_input(std::make_unique_for_overwrite<char[]>(kInputBytes)) {}

// Without a MemberChecksums, each member's CRC is checked inside Read as its trailer is reached.
GzipStream::GzipStream(Source source) : GzipStream(std::move(source), nullptr) {}

// Defined here because deleting m_inflater needs the complete Inflater class, which the header
// only declares.
GzipStream::~GzipStream() = default;

bool GzipStream::FillInput() {
    const long n = m_source(m_input.get(), kInputBytes);
    // Nothing is changed on a source error: errno stays for the caller, and a later Read asks the
    // source again.
    if (n < 0) {
        return false;
    }
    m_inputStart = 0;
    m_inputEnd = static_cast<std::size_t>(n);
    // Relaxed is enough, since the count is for information and no other data is published through
    // it.
    m_bytesIn.fetch_add(m_inputEnd, std::memory_order_relaxed);
    m_sourceDone = n == 0;
    return true;
}

long GzipStream::Fail(std::string failure) {
    // Makes the failure final, so that later reads return -1 without touching the inflater again.
    m_failed = true;
    m_failure = std::move(failure);
    errno = EBADMSG;
    return -1;
}

// Loops until at least one byte is written, so it expects a size above 0. It may return fewer
// bytes than asked for before the end, and a caller has to read on until 0.
long GzipStream::Read(char* buffer, std::size_t size) {
    if (m_failed) {
        errno = EBADMSG;
        return -1;
    }
    char* out = buffer;
    std::size_t room = size;
    // A step may use up only a header, a trailer or an empty member. Returning then would give 0,
    // which means the end.
    while (room == size) {
        if (m_inputStart == m_inputEnd) {
            if (m_sourceDone) {
                // The end is valid only between members. Empty input counts as truncated too,
                // because m_inMember starts out true.
                return m_inMember ? Fail("truncated gzip data (the input ends inside a member)")
                                  : 0;
            }
            if (!FillInput()) {
                return -1;
            }
            // Goes round again to test the refilled buffer, which is still empty if the source has
            // just ended.
            continue;
        }
        if (!m_inMember) {
            // Bytes after a member start the next one.
            m_inflater->StartMember();
            m_inMember = true;
        }
        const char* in = m_input.get() + m_inputStart;
        std::size_t inSize = m_inputEnd - m_inputStart;
        bool memberEnded = false;
        std::string failure;
        if (!m_inflater->Step(in, inSize, out, room, memberEnded, failure)) {
            return Fail(std::move(failure));
        }
        // The loop runs only while room equals size, so a difference here means that this step
        // wrote text.
        const bool progressed = inSize != m_inputEnd - m_inputStart || room != size;
        // Step leaves in inSize what it did not use: with m_inputEnd 1000 and 300 left, the next
        // step starts at 700.
        m_inputStart = m_inputEnd - inSize;
        m_inMember = !memberEnded;
        // Input is at hand, so a step that uses none, writes nothing and ends no member would
        // repeat forever.
        if (!progressed && !memberEnded) {
            return Fail("corrupt gzip data (the inflater is stuck)");
        }
    }
    return static_cast<long>(size - room);
}

}  // namespace molstruct::io
