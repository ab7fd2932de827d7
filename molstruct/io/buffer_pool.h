#pragma once

#include <mutex>
#include <utility>
#include <vector>

namespace molstruct::io {

// Spent buffers kept for reuse. Batch texts go back to the reading thread and result texts to
// the workers instead of being freed on another thread than the one that allocated them; at
// most the buffers in flight exist at once.
template <typename Buffer>
class BufferPool {
  public:
    // A spent buffer, or an empty one when none is left.
    Buffer Take() {
        const std::lock_guard lock(m_mutex);
        if (m_spare.empty()) {
            return Buffer();
        }
        Buffer buffer = std::move(m_spare.back());
        m_spare.pop_back();
        return buffer;
    }
    void Give(Buffer buffer) {
        const std::lock_guard lock(m_mutex);
        m_spare.push_back(std::move(buffer));
    }

  private:
    std::mutex m_mutex;
    std::vector<Buffer> m_spare;
};

}  // namespace molstruct::io
