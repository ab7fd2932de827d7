#include "read_ahead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace molstruct::cli {

ReadAhead::ReadAhead(Producer producer, std::size_t bufferBytes, std::size_t buffers)
    : m_producer(std::move(producer)), m_bufferBytes(std::max<std::size_t>(bufferBytes, 1)) {
    for (std::size_t i = 0; i < std::max<std::size_t>(buffers, 1); ++i) {
        m_empty.push_back({std::make_unique_for_overwrite<char[]>(m_bufferBytes), 0});
    }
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

void ReadAhead::Produce() {
    for (;;) {
        Buffer buffer;
        {
            std::unique_lock lock(m_mutex);
            m_emptied.wait(lock, [this] { return !m_empty.empty() || m_stopping; });
            if (m_stopping) {
                return;
            }
            buffer = std::move(m_empty.back());
            m_empty.pop_back();
        }
        // Fill the buffer, so that the reader takes few of them.
        std::size_t size = 0;
        long n = 0;
        while (size < m_bufferBytes) {
            n = m_producer(buffer.bytes.get() + size, m_bufferBytes - size);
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

long ReadAhead::Read(char* buffer, std::size_t size) {
    if (m_taken == m_current.size) {
        std::unique_lock lock(m_mutex);
        if (m_current.bytes) {
            m_empty.push_back(std::move(m_current));
            m_emptied.notify_one();
        }
        m_current = Buffer();
        m_taken = 0;
        m_filled.wait(lock, [this] { return !m_full.empty() || m_ended; });
        if (m_full.empty()) {
            if (m_error != 0) {
                errno = m_error;
                return -1;
            }
            return 0;
        }
        m_current = std::move(m_full.front());
        m_full.pop_front();
    }
    const std::size_t count = std::min(size, m_current.size - m_taken);
    std::memcpy(buffer, m_current.bytes.get() + m_taken, count);
    m_taken += count;
    return static_cast<long>(count);
}

}  // namespace molstruct::cli
