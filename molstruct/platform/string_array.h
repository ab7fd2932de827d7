#pragma once

#include <vector>

#include "molstruct/platform/cstring.h"
#include "molstruct/platform/export.h"

namespace molstruct {

// The platform's growable list of strings. An index outside the list raises
// CInvalidArgException.
class MOLSTRUCT_API CStringArray {
  public:
    int GetSize() const { return static_cast<int>(m_items.size()); }
    int GetCount() const { return GetSize(); }
    bool IsEmpty() const { return m_items.empty(); }
    int Add(const CString& item);
    const CString& GetAt(int index) const;
    CString& ElementAt(int index);
    void SetAt(int index, const CString& item);
    CString& operator[](int index) { return ElementAt(index); }
    const CString& operator[](int index) const { return GetAt(index); }
    void InsertAt(int index, const CString& item);
    void RemoveAt(int index);
    void RemoveAll() { m_items.clear(); }

  private:
    void CheckIndex(int index) const;
    std::vector<CString> m_items;
};

}  // namespace molstruct
