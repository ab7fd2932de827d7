#pragma once

#include <string>
#include <utility>
#include <vector>

namespace molstruct::python {

// A library message held back, with the record being read when it was shown (0 for none).
struct CapturedMessage {
    int record;
    std::string text;
};

// Holds the library's messages shown on the current thread while it lives, instead of sending
// them to Python's logger: for work whose record numbers are known only afterwards.
class CapturedMessages {
  public:
    CapturedMessages();
    ~CapturedMessages();
    CapturedMessages(const CapturedMessages&) = delete;
    CapturedMessages& operator=(const CapturedMessages&) = delete;

    std::vector<CapturedMessage> Take() { return std::move(m_messages); }

  private:
    std::vector<CapturedMessage> m_messages;
    std::vector<CapturedMessage>* m_previous;
};

}  // namespace molstruct::python
