#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace molstruct::cli {

// Reads a stream on a thread of its own, ahead of the reader, into a bounded queue of buffers:
// the producer (an inflater) runs while the reader works on what it produced before.
class ReadAhead {
  public:
    // Reads up to size bytes: the count, 0 at the end, -1 on an error (errno set).
    using Producer = std::function<long(char* buffer, std::size_t size)>;

    ReadAhead(Producer producer, std::size_t bufferBytes, std::size_t buffers);
    // Stops the producer at its next buffer and waits for it.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    // What the producer produced, in its order: up to size bytes, 0 at its end, -1 (errno set
    // to the producer's) once the bytes produced before its error are taken.
    long Read(char* buffer, std::size_t size);

  private:
    struct Buffer {
        std::unique_ptr<char[]> bytes;
        std::size_t size = 0;
    };

    void Produce();

    Producer m_producer;
    std::size_t m_bufferBytes;
    std::mutex m_mutex;
    std::condition_variable m_filled;
    std::condition_variable m_emptied;
    std::deque<Buffer> m_full;
    std::vector<Buffer> m_empty;
    Buffer m_current;  // the reader's, being taken from
    std::size_t m_taken = 0;
    bool m_ended = false;  // the producer is done: at its end or after an error
    int m_error = 0;
    bool m_stopping = false;
    std::thread m_thread;  // last: starts once the rest is made
};

}  // namespace molstruct::cli
