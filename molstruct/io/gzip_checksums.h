#pragma once

#include "molstruct/platform/export.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>

namespace molstruct::io {

// The CRC-32 of gzip (ISO 3309, reflected), continued from crc over size bytes; 0 starts one.
MOLSTRUCT_API std::uint32_t Crc32(std::uint32_t crc, const unsigned char* bytes, std::size_t size);

// The CRC-32 check of inflated gzip members, made on the thread that takes the text rather than
// on the one that inflates it. The inflating thread notes where each member's text ends and
// the checksum its trailer holds; the taking thread passes the text through in order, and the
// check of a member is made once its last byte has passed. The notes come before the text of
// the next member can be taken, since that text is inflated after them.
class MOLSTRUCT_API MemberChecksums {
  public:
    // Inflating side: a member's text ends after end bytes of text in all, and its trailer
    // holds crc.
    void MemberEnded(std::uint64_t end, std::uint32_t crc);

    // Taking side: the next size bytes of the text, in order; size 0 at its end, after the
    // last member ended. Returns how many of them may be passed on: all, or those up to the
    // end of the first member whose checksum does not match; then Failed is true and every
    // later call returns 0.
    std::size_t Take(const char* bytes, std::size_t size);
    bool Failed() const { return !m_failure.empty(); }
    // Why the check failed; empty while it has not. Taking side only.
    const std::string& Failure() const { return m_failure; }

  private:
    struct Ended {
        std::uint64_t end;
        std::uint32_t crc;
    };

    // The member that ends first among those noted, when it ends within limit; false if none.
    bool EndedBefore(std::uint64_t limit, Ended& ended);
    void Pop();

    std::mutex m_mutex;
    std::deque<Ended> m_ended;  // noted and not yet checked, in their order
    // Taking side.
    std::uint64_t m_taken = 0;
    std::uint32_t m_crc = 0;  // of the text of the current member taken so far
    std::string m_failure;
};

}  // namespace molstruct::io
