/*
 * Computes gzip CRC-32 values and checks inflated members against their trailers on the thread
 * that takes the text. Two threads meet only in a mutex-guarded queue of member ends: one side
 * appends, the other looks at the front and removes it once checked. The running position,
 * checksum and failure belong to the taking side and need no lock.
 */
#include "molstruct/io/gzip_checksums.h"

#if MOLSTRUCT_HAVE_ISAL
#include <isa-l/crc.h>
#else
#include <zlib.h>
#endif

#include <algorithm>

namespace molstruct::io {

std::uint32_t Crc32(std::uint32_t crc, const unsigned char* bytes, std::size_t size) {
#if MOLSTRUCT_HAVE_ISAL
    return crc32_gzip_refl(crc, bytes, size);
#else
    // zlib counts in its own integer type; long runs go in steps.
    constexpr std::size_t kStep = std::size_t{1} << 30;
    uLong value = crc;
    while (size > 0) {
        const std::size_t step = std::min(size, kStep);
        value = crc32(value, bytes, static_cast<uInt>(step));
        bytes += step;
        size -= step;
    }
    return static_cast<std::uint32_t>(value);
#endif
}

void MemberChecksums::MemberEnded(std::uint64_t end, std::uint32_t crc) {
    const std::lock_guard lock(m_mutex);
    m_ended.push_back({end, crc});
}

bool MemberChecksums::EndedBefore(std::uint64_t limit, Ended& ended) {
    const std::lock_guard lock(m_mutex);
    // Looking at the front is enough, because members are noted in text order. An end equal to
    // limit counts as reached.
    if (m_ended.empty() || m_ended.front().end > limit) {
        return false;
    }
    ended = m_ended.front();
    return true;
}

void MemberChecksums::Pop() {
    const std::lock_guard lock(m_mutex);
    m_ended.pop_front();
}

std::size_t MemberChecksums::Take(const char* bytes, std::size_t size) {
    if (Failed()) {
        return 0;
    }
    const auto* text = reinterpret_cast<const unsigned char*>(bytes);
    std::size_t passed = 0;
    Ended ended{};
    // The limit stays the same through the loop, as m_taken grows with passed. With m_taken 100,
    // size 50 and an end at 120, 20 bytes finish that member and 30 are left for the next.
    while (EndedBefore(m_taken + (size - passed), ended)) {
        // A member's end is noted before the text after it is inflated, so never behind.
        const auto rest = static_cast<std::size_t>(std::max(ended.end, m_taken) - m_taken);
        m_crc = Crc32(m_crc, text + passed, rest);
        passed += rest;
        m_taken += rest;
        if (m_crc != ended.crc) {
            m_failure = "corrupt gzip data (checksum mismatch)";
            return passed;
        }
        Pop();
        m_crc = 0;
    }
    // What is left belongs to a member whose end is not reached yet; its checksum carries over to
    // the next call.
    m_crc = Crc32(m_crc, text + passed, size - passed);
    m_taken += size - passed;
    return size;
}

}  // namespace molstruct::io
