#include "gzip_stream.h"

#include <cerrno>
#include <cstdint>
#include <limits>

#if MOLSTRUCT_HAVE_ISAL
#include <isa-l/igzip_lib.h>
#else
#include <zlib.h>
#endif

namespace molstruct::cli {
namespace {

constexpr std::size_t kInputBytes = std::size_t{256} << 10;

// The inflaters count in 32 bits.
std::uint32_t Count32(std::size_t size) {
    constexpr std::size_t kMax = std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(size < kMax ? size : kMax);
}

}  // namespace

// One inflater state, reset at the start of each member. Step inflates from the input into
// the output, advances both, and says whether the member has ended; false and a reason when the
// data is corrupt.
#if MOLSTRUCT_HAVE_ISAL

class GzipStream::Inflater {
  public:
    Inflater() : m_state(std::make_unique<inflate_state>()) { StartMember(); }

    void StartMember() {
        isal_inflate_init(m_state.get());
        m_state->crc_flag = ISAL_GZIP;
    }

    bool Step(const char*& in, std::size_t& inSize, char*& out, std::size_t& outSize,
              bool& memberEnded, std::string& failure) {
        inflate_state& state = *m_state;
        // The inflater reads the input and does not write it.
        state.next_in = reinterpret_cast<std::uint8_t*>(const_cast<char*>(in));
        state.avail_in = Count32(inSize);
        state.next_out = reinterpret_cast<std::uint8_t*>(out);
        state.avail_out = Count32(outSize);
        const std::uint32_t inGiven = state.avail_in;
        const std::uint32_t outGiven = state.avail_out;
        const int status = isal_inflate(&state);
        in += inGiven - state.avail_in;
        inSize -= inGiven - state.avail_in;
        out += outGiven - state.avail_out;
        outSize -= outGiven - state.avail_out;
        if (status < 0) {
            failure = Reason(status);
            return false;
        }
        memberEnded = state.block_state == ISAL_BLOCK_FINISH;
        return true;
    }

  private:
    static std::string Reason(int status) {
        switch (status) {
            case ISAL_INVALID_WRAPPER:
            case ISAL_UNSUPPORTED_METHOD:
                return "not gzip data (bad header)";
            case ISAL_INCORRECT_CHECKSUM:
                return "corrupt gzip data (checksum mismatch)";
            default:
                return "corrupt gzip data (invalid compressed block)";
        }
    }

    std::unique_ptr<inflate_state> m_state;
};

const char* GzipStream::Backend() {
    return "ISA-L";
}

#else

class GzipStream::Inflater {
  public:
    Inflater() { m_ready = inflateInit2(&m_stream, 16 + MAX_WBITS) == Z_OK; }
    ~Inflater() {
        if (m_ready) {
            inflateEnd(&m_stream);
        }
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    void StartMember() {
        if (m_ready) {
            m_ready = inflateReset(&m_stream) == Z_OK;
        }
    }

    bool Step(const char*& in, std::size_t& inSize, char*& out, std::size_t& outSize,
              bool& memberEnded, std::string& failure) {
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
        if (status == Z_OK || status == Z_STREAM_END || status == Z_BUF_ERROR) {
            return true;
        }
        failure = status == Z_DATA_ERROR && m_stream.total_out == 0 && m_stream.total_in < 10
                      ? "not gzip data (bad header)"
                      : "corrupt gzip data (invalid compressed block)";
        return false;
    }

  private:
    z_stream m_stream{};
    bool m_ready = false;
};

const char* GzipStream::Backend() {
    return "zlib";
}

#endif

GzipStream::GzipStream(Source source)
    : m_source(std::move(source)),
      m_inflater(std::make_unique<Inflater>()),
      m_input(std::make_unique_for_overwrite<char[]>(kInputBytes)) {}

GzipStream::~GzipStream() = default;

bool GzipStream::FillInput() {
    const long n = m_source(m_input.get(), kInputBytes);
    if (n < 0) {
        return false;
    }
    m_inputStart = 0;
    m_inputEnd = static_cast<std::size_t>(n);
    m_bytesIn.fetch_add(m_inputEnd, std::memory_order_relaxed);
    m_sourceDone = n == 0;
    return true;
}

long GzipStream::Fail(std::string failure) {
    m_failed = true;
    m_failure = std::move(failure);
    errno = EBADMSG;
    return -1;
}

long GzipStream::Read(char* buffer, std::size_t size) {
    if (m_failed) {
        errno = EBADMSG;
        return -1;
    }
    char* out = buffer;
    std::size_t room = size;
    while (room == size) {
        if (m_inputStart == m_inputEnd) {
            if (m_sourceDone) {
                return m_inMember ? Fail("truncated gzip data (the input ends inside a member)")
                                  : 0;
            }
            if (!FillInput()) {
                return -1;
            }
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
        const bool progressed = inSize != m_inputEnd - m_inputStart || room != size;
        m_inputStart = m_inputEnd - inSize;
        m_inMember = !memberEnded;
        if (!progressed && !memberEnded) {
            return Fail("corrupt gzip data (the inflater is stuck)");
        }
    }
    return static_cast<long>(size - room);
}

}  // namespace molstruct::cli
