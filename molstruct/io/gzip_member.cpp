/*
 * Parses the header and trailer around a gzip member's deflate data, from input cut at arbitrary
 * places. The header reader is a state machine: Take hands the bytes to the current field, and a
 * finished field moves on to the next one its flags announce, until the status leaves kIncomplete.
 * Both readers report how many bytes they took, so the caller knows where the deflate data or the
 * next member begins. Each must be reset before it reads another member.
 */
#include "molstruct/io/gzip_member.h"

#include <algorithm>
#include <cstring>

#include "molstruct/io/gzip_checksums.h"

namespace molstruct::io {
namespace {

constexpr unsigned char kId1 = 0x1f;
constexpr unsigned char kId2 = 0x8b;
constexpr unsigned char kDeflate = 8;
constexpr unsigned char kHeaderCrcFlag = 0x02;
constexpr unsigned char kExtraFlag = 0x04;
constexpr unsigned char kNameFlag = 0x08;
constexpr unsigned char kCommentFlag = 0x10;
constexpr std::size_t kFixedBytes = 10;

}  // namespace

std::size_t GzipHeaderReader::Take(const unsigned char* in, std::size_t size) {
    std::size_t taken = 0;
    while (m_status == Status::kIncomplete && taken < size) {
        // The header CRC covers every byte before it.
        const bool counted = m_field != Field::kHeaderCrc;
        const std::size_t step = TakeField(in + taken, size - taken);
        // The test was made before TakeField, which may already have moved m_field on to the
        // header CRC.
        if (counted) {
            m_crc = Crc32(m_crc, in + taken, step);
        }
        taken += step;
    }
    return taken;
}

bool GzipHeaderReader::Gather(const unsigned char* in, std::size_t size, std::size_t fieldSize,
                              std::size_t& taken) {
    // Takes only what the field still lacks, so a field may come in several pieces. fieldSize must
    // not exceed the ten bytes of m_gathered.
    taken = std::min(size, fieldSize - m_gatheredSize);
    std::memcpy(m_gathered.data() + m_gatheredSize, in, taken);
    m_gatheredSize += taken;
    if (m_gatheredSize < fieldSize) {
        return false;
    }
    // Only the count is cleared: the caller still reads the field from m_gathered, and the next
    // field overwrites it from the start.
    m_gatheredSize = 0;
    return true;
}

std::size_t GzipHeaderReader::TakeField(const unsigned char* in, std::size_t size) {
    std::size_t taken = 0;
    switch (m_field) {
        case Field::kFixed:
            if (Gather(in, size, kFixedBytes, taken)) {
                if (m_gathered[0] != kId1 || m_gathered[1] != kId2 || m_gathered[2] != kDeflate) {
                    m_status = Status::kNotGzip;
                    return taken;
                }
                m_flags = m_gathered[3];
                NextField();
            }
            return taken;
        case Field::kExtraLength:
            if (Gather(in, size, 2, taken)) {
                // Little-endian: the bytes 0x05 0x01 give 5 + 256 = 261 bytes to skip.
                m_extraLeft = m_gathered[0] | static_cast<std::uint32_t>(m_gathered[1]) << 8;
                NextField();
            }
            return taken;
        case Field::kExtra:
            // The content is skipped, not kept, but Take still counts it into the header CRC.
            taken = std::min<std::size_t>(size, m_extraLeft);
            m_extraLeft -= static_cast<std::uint32_t>(taken);
            if (m_extraLeft == 0) {
                NextField();
            }
            return taken;
        case Field::kName:
        case Field::kComment:
            return SkipText(in, size);
        case Field::kHeaderCrc:
            if (Gather(in, size, 2, taken)) {
                // The stored value is the low half of the CRC-32 of all header bytes before it,
                // which m_crc holds by now.
                const std::uint32_t stored =
                    m_gathered[0] | static_cast<std::uint32_t>(m_gathered[1]) << 8;
                m_status =
                    stored == (m_crc & 0xffff) ? Status::kComplete : Status::kChecksumMismatch;
                m_field = Field::kDone;
            }
            return taken;
        case Field::kDone:
            break;
    }
    return 0;
}

std::size_t GzipHeaderReader::SkipText(const unsigned char* in, std::size_t size) {
    const auto* zero = static_cast<const unsigned char*>(std::memchr(in, 0, size));
    // Without a zero byte the whole piece is text, and m_field stays so that the next piece
    // continues it.
    if (zero == nullptr) {
        return size;
    }
    NextField();
    return static_cast<std::size_t>(zero - in) + 1;
}

void GzipHeaderReader::NextField() {
    // The optional fields in their order, each with the flag that announces it.
    struct Optional {
        Field field;
        unsigned char flag;
    };
    // The order here and in Field must be the order in the data, as the loop below picks the first
    // announced field that comes after the current one. With flags 0x0a, the name follows the
    // fixed bytes, then the header CRC.
    static constexpr Optional kOptional[] = {{Field::kExtraLength, kExtraFlag},
                                             {Field::kName, kNameFlag},
                                             {Field::kComment, kCommentFlag},
                                             {Field::kHeaderCrc, kHeaderCrcFlag}};
    if (m_field == Field::kExtraLength) {
        m_field = Field::kExtra;
        // An extra field of length 0 has no bytes to wait for, so the search goes straight on to
        // the field after it.
        if (m_extraLeft > 0) {
            return;
        }
    }
    for (const Optional& optional : kOptional) {
        if (optional.field > m_field && (m_flags & optional.flag) != 0) {
            m_field = optional.field;
            return;
        }
    }
    // No announced field is left, so the header ends here without a CRC of its own to check.
    m_field = Field::kDone;
    m_status = Status::kComplete;
}

std::size_t GzipTrailerReader::Take(const unsigned char* in, std::size_t size) {
    // Appends to what is held already, as the eight bytes may come from several calls; once
    // complete it takes 0.
    const std::size_t taken = std::min(size, m_bytes.size() - m_size);
    std::memcpy(m_bytes.data() + m_size, in, taken);
    m_size += taken;
    return taken;
}

std::uint32_t GzipTrailerReader::LittleEndian(std::size_t at) const {
    // The lowest byte comes first: 01 02 00 00 reads as 513. The casts keep the shifts unsigned,
    // also for a top byte of 0x80 or more.
    return m_bytes[at] | static_cast<std::uint32_t>(m_bytes[at + 1]) << 8 |
           static_cast<std::uint32_t>(m_bytes[at + 2]) << 16 |
           static_cast<std::uint32_t>(m_bytes[at + 3]) << 24;
}

}  // namespace molstruct::io
