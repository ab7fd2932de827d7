#pragma once

#include "molstruct/platform/export.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace molstruct::io {

// The header of a gzip member (RFC 1952), read as its bytes come, in pieces of any size: the
// ten fixed bytes, then the extra field, file name, comment and header CRC that its flags
// announce. Reserved flags are ignored.
class MOLSTRUCT_API GzipHeaderReader {
  public:
    enum class Status { kIncomplete, kComplete, kNotGzip, kChecksumMismatch };

    // Takes bytes of the header from in on, none past its end; returns how many it took.
    std::size_t Take(const unsigned char* in, std::size_t size);
    Status State() const { return m_status; }
    // Starts over for the next member.
    void Reset() { *this = GzipHeaderReader(); }

  private:
    enum class Field { kFixed, kExtraLength, kExtra, kName, kComment, kHeaderCrc, kDone };

    std::size_t TakeField(const unsigned char* in, std::size_t size);
    // Gathers the bytes of a fixed-size field; true once it is whole.
    bool Gather(const unsigned char* in, std::size_t size, std::size_t fieldSize,
                std::size_t& taken);
    // The field after the current one, by the flags.
    void NextField();
    // Skips to the zero byte that ends a name or comment, inclusive.
    std::size_t SkipText(const unsigned char* in, std::size_t size);

    Status m_status = Status::kIncomplete;
    Field m_field = Field::kFixed;
    std::array<unsigned char, 10> m_gathered{};
    std::size_t m_gatheredSize = 0;
    unsigned char m_flags = 0;
    std::uint32_t m_extraLeft = 0;
    std::uint32_t m_crc = 0;  // of the header bytes before the header CRC
};

// The eight bytes after a member's deflate data: the CRC-32 and the size mod 2^32 of its text.
class MOLSTRUCT_API GzipTrailerReader {
  public:
    // Takes bytes of the trailer from in on, none past its end; returns how many it took.
    std::size_t Take(const unsigned char* in, std::size_t size);
    bool Complete() const { return m_size == m_bytes.size(); }
    std::uint32_t Crc() const { return LittleEndian(0); }
    std::uint32_t TextSize() const { return LittleEndian(4); }
    void Reset() { m_size = 0; }

  private:
    std::uint32_t LittleEndian(std::size_t at) const;

    std::array<unsigned char, 8> m_bytes{};
    std::size_t m_size = 0;
};

}  // namespace molstruct::io
