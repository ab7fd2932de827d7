#pragma once

#include "molstruct/platform/export.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "molstruct/io/spool_file.h"

namespace molstruct::io {

// Reads a stream on a thread of its own, ahead of the reader, into a bounded queue of buffers:
// the producer (an inflater) runs while the reader works on what it produced before.
class MOLSTRUCT_API ReadAhead {
  public:
    // Reads up to size bytes: the count, 0 at the end, -1 on an error (errno set).
    using Producer = std::function<long(char* buffer, std::size_t size)>;

    ReadAhead(Producer producer, std::size_t bufferBytes, std::size_t buffers);
    // The same, with headroom bytes in front of what is produced into each buffer, for a
    // reader that takes whole buffers (Take) and puts bytes of its own before theirs.
    ReadAhead(Producer producer, std::size_t bufferBytes, std::size_t buffers,
              std::size_t headroom);
    // Stops the producer at its next buffer and waits for it.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // What the producer produced, in its order: up to size bytes, 0 at its end, -1 (errno set
    // to the producer's) once the bytes produced before its error are taken.
    long Read(char* buffer, std::size_t size);

    // Takes the next filled buffer whole instead of copying from it, before any Read: the count
    // of bytes produced into it, which lie at [Headroom(), Headroom() + count) of buffer; 0 at
    // the end and -1 (errno set) as Read, and buffer is then left alone. Buffers taken out are
    // replaced by new ones, so at most buffers filled ones wait; each should come back through
    // GiveBack.
    long Take(std::unique_ptr<char[]>& buffer);
    // Gives back a buffer that Take handed out, for reuse; from any thread.
    void GiveBack(std::unique_ptr<char[]> buffer);
    std::size_t Headroom() const { return m_headroom; }

    // Lets the producer run on past its buffers while the reader is behind, for an input that
    // waits for its turn: the buffers beyond them go to a temporary file, at most maxBytes at a
    // time, and are read back in their place. Nothing changes when no such file can be made.
    void SpillAhead(std::size_t maxBytes);
    // Ends SpillAhead; what went to the file is still read in its place.
    void StopSpilling();

  private:
    struct Buffer {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };

    // A filled buffer in the queue: in memory, or written to the spool file at an offset.
    struct Item {
        Buffer buffer;
        bool spooled = false;
        std::uint64_t offset = 0;
    };

    void Produce();
    // Queues a filled buffer: in memory while there is room, else in the spool file when
    // spilling; the buffer comes back empty when it went to the file.
    void Queue(Buffer& buffer, std::unique_lock<std::mutex>& lock);
    bool CanSpill() const;
    // Takes the first filled buffer off the queue, read back from the spool file when it was
    // spilled; false with the return value of Read at the end or on an error.
    bool PopFilled(std::unique_lock<std::mutex>& lock, Buffer& buffer, long& end);
    // An empty buffer for the producer: a spent one, or a new one; waits while buffers filled
    // ones wait to be read. False when stopping.
    bool NextEmpty(Buffer& buffer);
    // Waits for a filled buffer or the end; false at the end, with the return value of Read.
    bool WaitFilled(std::unique_lock<std::mutex>& lock, long& end);

    Producer m_producer;
    std::size_t m_bufferBytes;
    std::size_t m_maxFilled;
    std::size_t m_headroom;
    std::mutex m_mutex;
    std::condition_variable m_filled;
    std::condition_variable m_emptied;
    std::deque<Item> m_full;
    std::size_t m_inMemory = 0;  // items of m_full held in memory
    std::vector<Buffer> m_empty;
    Buffer m_current;  // the reader's, being taken from
    std::size_t m_taken = 0;
    bool m_ended = false;  // the producer is done: at its end or after an error
    int m_error = 0;
    bool m_stopping = false;
    std::unique_ptr<SpoolFile> m_spool;
    bool m_spilling = false;
    std::size_t m_spillLimit = 0;
    std::size_t m_spooledBytes = 0;  // written to the spool file and not read back yet
    std::size_t m_spooledItems = 0;  // the same in buffers, those being read back included
    std::uint64_t m_spoolEnd = 0;    // where the next spilled buffer goes
    int m_spoolError = 0;            // reading back failed: every later read fails
    std::thread m_thread;            // last: starts once the rest is made
};

}  // namespace molstruct::io
