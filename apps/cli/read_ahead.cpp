#include "read_ahead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace molstruct::cli {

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

bool ReadAhead::NextEmpty(Buffer& buffer) {
    std::unique_lock lock(m_mutex);
    m_emptied.wait(lock, [this] { return m_full.size() < m_maxFilled || m_stopping; });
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
        const int error = n < 0 ? (errno != 0 ? errno : EIO) : 0;
        buffer.size = size;
        const std::lock_guard lock(m_mutex);
        if (size > 0) {
            m_full.push_back(std::move(buffer));
        } else {
            m_empty.push_back(std::move(buffer));
        }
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
    m_filled.wait(lock, [this] { return !m_full.empty() || m_ended; });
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

long ReadAhead::Take(std::unique_ptr<char[]>& buffer) {
    std::unique_lock lock(m_mutex);
    long end = 0;
    if (!WaitFilled(lock, end)) {
        return end;
    }
    Buffer taken = std::move(m_full.front());
    m_full.pop_front();
    m_emptied.notify_one();
    buffer = std::move(taken.bytes);
    return static_cast<long>(taken.size);
}

void ReadAhead::GiveBack(std::unique_ptr<char[]> buffer) {
    if (!buffer) {
        return;
    }
    const std::lock_guard lock(m_mutex);
    m_empty.push_back({std::move(buffer), 0});
}

long ReadAhead::Read(char* buffer, std::size_t size) {
    if (m_taken == m_current.size) {
        std::unique_lock lock(m_mutex);
        if (m_current.bytes) {
            m_empty.push_back(std::move(m_current));
        }
        m_current = Buffer();
        m_taken = 0;
        long end = 0;
        if (!WaitFilled(lock, end)) {
            return end;
        }
        m_current = std::move(m_full.front());
        m_full.pop_front();
        m_emptied.notify_one();
    }
    const std::size_t count = std::min(size, m_current.size - m_taken);
    std::memcpy(buffer, m_current.bytes.get() + m_headroom + m_taken, count);
    m_taken += count;
    return static_cast<long>(count);
}

}  // namespace molstruct::cli
