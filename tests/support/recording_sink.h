#pragma once

#include <string>
#include <vector>

#include "molstruct/platform/message.h"

namespace molstruct::testing {

// Installs a message sink that records every text for the lifetime of the object.
class RecordingSink {
  public:
    RecordingSink() {
        m_previous = SetMessageSink([this](const CString& text, UINT type, UINT help) {
            m_texts.emplace_back(text.GetString());
            m_types.push_back(type);
            return IDOK;
        });
    }
    ~RecordingSink() { SetMessageSink(m_previous); }
    RecordingSink(const RecordingSink&) = delete;
    RecordingSink& operator=(const RecordingSink&) = delete;

    const std::vector<std::wstring>& Texts() const { return m_texts; }
    const std::vector<UINT>& Types() const { return m_types; }
    void Clear() {
        m_texts.clear();
        m_types.clear();
    }

  private:
    MessageSink m_previous;
    std::vector<std::wstring> m_texts;
    std::vector<UINT> m_types;
};

inline const wchar_t* kOutOfBounds = L"Attempted to access array member out-of-bounds";

}  // namespace molstruct::testing
