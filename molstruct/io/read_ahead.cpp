/*
 * Runs a byte producer on its own thread and passes its output on in order through m_full, while
 * spent buffers return through m_empty. Produce gets a buffer from NextEmpty, fills it and has
 * Queue put it in memory or in the spool file; Read and Take get it through PopFilled, which reads
 * spooled items back. m_mutex guards the queues and counters, but is not held during producer
 * calls and file transfers. m_emptied wakes the producer, m_filled the reader.
 */
#include "molstruct/io/read_ahead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace molstruct::io {

ReadAhead::ReadAhead(Producer producer, std::size_t bufferBytes, std::size_t buffers)
    : ReadAhead(std::move(producer), bufferBytes, buffers, 0) {}

ReadAhead::ReadAhead(Producer producer, std::size_t bufferBytes, std::size_t buffers,
                     std::size_t headroom)
    : m_producer(std::move(producer)),
      m_bufferBytes(std::max<std::size_t>(bufferBytes, 1)),
      m_maxFilled(std::max<std::size_t>(buffers, 1)),
      m_headroom(headroom) {
    m_thread = std::thread([this] { Produce(); });
}

ReadAhead::~ReadAhead() {
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_emptied.notify_all();
    m_thread.join();
}

void ReadAhead::SpillAhead(std::size_t maxBytes) {
    const std::lock_guard lock(m_mutex);
    if (!m_spool) {
        m_spool = SpoolFile::Create();
    }
    m_spilling = m_spool != nullptr;
    m_spillLimit = maxBytes;
    m_emptied.notify_all();
}

void ReadAhead::StopSpilling() {
    const std::lock_guard lock(m_mutex);
    m_spilling = false;
}

// Called with m_mutex held. Asks for room for a whole buffer, since its fill is not known
// beforehand: with 100-byte buffers and a limit of 250, a buffer may spill at 0 or 100 bytes
// spooled, but not at 200. The limit bounds the bytes still to be read back, not the length of the
// file.
bool ReadAhead::CanSpill() const {
    return m_spilling && m_spooledBytes + m_bufferBytes <= m_spillLimit;
}

bool ReadAhead::NextEmpty(Buffer& buffer) {
    std::unique_lock lock(m_mutex);
    m_emptied.wait(lock, [this] { return m_inMemory < m_maxFilled || CanSpill() || m_stopping; });
    if (m_stopping) {
        return false;
    }
    if (m_empty.empty()) {
        lock.unlock();
        buffer.bytes = std::make_unique_for_overwrite<char[]>(m_headroom + m_bufferBytes);
        return true;
    }
    buffer = std::move(m_empty.back());
    m_empty.pop_back();
    return true;
}

void ReadAhead::Queue(Buffer& buffer, std::unique_lock<std::mutex>& lock) {
    // StopSpilling may have run since NextEmpty let this buffer through on CanSpill. It then stays
    // in memory, one above m_maxFilled, rather than being lost.
    if (m_inMemory < m_maxFilled || !CanSpill()) {
        ++m_inMemory;
        m_full.push_back(Item{std::move(buffer), false, 0});
        return;
    }
    // Only this thread writes the file, past what is still to be read back; it starts again
    // at the front once everything written is read back.
    if (m_spooledItems == 0) {
        m_spoolEnd = 0;
    }
    const std::uint64_t offset = m_spoolEnd;
    m_spoolEnd += buffer.size;
    // Unlocked so that the reader can go on during the write. The item enters m_full only
    // afterwards, so the reader cannot ask for bytes that are not written yet.
    lock.unlock();
    const bool written = m_spool->WriteAt(buffer.bytes.get() + m_headroom, buffer.size, offset);
    lock.lock();
    if (!written) {  // a full disk, say: the buffers in memory have to do
        m_spilling = false;
        m_spoolEnd = offset;
        ++m_inMemory;
        m_full.push_back(Item{std::move(buffer), false, 0});
        return;
    }
    m_spooledBytes += buffer.size;
    ++m_spooledItems;
    m_full.push_back(Item{Buffer{nullptr, buffer.size}, true, offset});
    m_empty.push_back(std::move(buffer));
}

void ReadAhead::Produce() {
    for (;;) {
        Buffer buffer;
        if (!NextEmpty(buffer)) {
            return;
        }
        // Fill the buffer, so that the reader takes few of them.
        char* const start = buffer.bytes.get() + m_headroom;
        std::size_t size = 0;
        long n = 0;
        while (size < m_bufferBytes) {
            n = m_producer(start + size, m_bufferBytes - size);
            if (n <= 0) {
                break;
            }
            size += static_cast<std::size_t>(n);
        }
        // A failure without errno becomes EIO, because an m_error of 0 means a normal end.
        const int error = n < 0 ? (errno != 0 ? errno : EIO) : 0;
        buffer.size = size;
        std::unique_lock lock(m_mutex);
        if (size > 0) {
            Queue(buffer, lock);
        } else {
            m_empty.push_back(std::move(buffer));
        }
        // Set after the last bytes are queued, so they are read before the end is reported. If the
        // producer's last bytes exactly fill a buffer, n is still positive here, and the next
        // round finds the end with size 0.
        if (n <= 0) {
            m_ended = true;
            m_error = error;
        }
        m_filled.notify_one();
        if (m_ended) {
            return;
        }
    }
}

bool ReadAhead::WaitFilled(std::unique_lock<std::mutex>& lock, long& end) {
    m_filled.wait(lock, [this] { return !m_full.empty() || m_ended || m_spoolError != 0; });
    // Checked before m_full: a spooled buffer that could not be read back leaves a gap, and the
    // buffers behind it must not be handed out as if they followed on.
    if (m_spoolError != 0) {
        errno = m_spoolError;
        end = -1;
        return false;
    }
    if (!m_full.empty()) {
        return true;
    }
    if (m_error != 0) {
        errno = m_error;
        end = -1;
    } else {
        end = 0;
    }
    return false;
}

bool ReadAhead::PopFilled(std::unique_lock<std::mutex>& lock, Buffer& buffer, long& end) {
    if (!WaitFilled(lock, end)) {
        return false;
    }
    Item item = std::move(m_full.front());
    m_full.pop_front();
    if (!item.spooled) {
        --m_inMemory;
        m_emptied.notify_one();
        buffer = std::move(item.buffer);
        return true;
    }
    if (!m_empty.empty()) {
        buffer = std::move(m_empty.back());
        m_empty.pop_back();
    } else {
        buffer.bytes = std::make_unique_for_overwrite<char[]>(m_headroom + m_bufferBytes);
    }
    buffer.size = item.buffer.size;
    // Counted as spooled until read back, so that the producer does not write over it.
    lock.unlock();
    const bool read = m_spool->ReadAt(buffer.bytes.get() + m_headroom, buffer.size, item.offset);
    const int error = read ? 0 : (errno != 0 ? errno : EIO);
    lock.lock();
    m_spooledBytes -= buffer.size;
    --m_spooledItems;
    m_emptied.notify_one();
    if (!read) {
        m_spoolError = error;
        m_empty.push_back(std::move(buffer));
        buffer = Buffer();
        // Set again here, as the calls since the failed read may have changed errno.
        errno = error;
        end = -1;
        return false;
    }
    return true;
}

long ReadAhead::Take(std::unique_ptr<char[]>& buffer) {
    std::unique_lock lock(m_mutex);
    long end = 0;
    Buffer taken;
    if (!PopFilled(lock, taken, end)) {
        return end;
    }
    buffer = std::move(taken.bytes);
    return static_cast<long>(taken.size);
}

void ReadAhead::GiveBack(std::unique_ptr<char[]> buffer) {
    if (!buffer) {
        return;
    }
    const std::lock_guard lock(m_mutex);
    // No notification is needed: the producer waits for m_inMemory or the spool to fall, which
    // PopFilled has already signalled, and allocates a buffer when m_empty has none.
    m_empty.push_back({std::move(buffer), 0});
}

long ReadAhead::Read(char* buffer, std::size_t size) {
    // Also true before the first buffer, with both at 0.
    if (m_taken == m_current.size) {
        std::unique_lock lock(m_mutex);
        if (m_current.bytes) {
            m_empty.push_back(std::move(m_current));
        }
        // Moving from m_current leaves its size as it was. Without this reset, a call after the
        // end would see a size above m_taken and copy from a null buffer.
        m_current = Buffer();
        m_taken = 0;
        long end = 0;
        if (!PopFilled(lock, m_current, end)) {
            return end;
        }
    }
    // One call does not cross into the next buffer: with 70 of 100 bytes taken, a request for 50
    // returns 30.
    const std::size_t count = std::min(size, m_current.size - m_taken);
    std::memcpy(buffer, m_current.bytes.get() + m_headroom + m_taken, count);
    m_taken += count;
    return static_cast<long>(count);
}

}  // namespace molstruct::io
