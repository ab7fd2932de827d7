#include "molstruct/platform/string_array.h"

#include "molstruct/platform/exceptions.h"

namespace molstruct {

void CStringArray::CheckIndex(int index) const {
    if (index < 0 || index >= GetSize()) {
        throw CInvalidArgException("string list index out of range");
    }
}

int CStringArray::Add(const CString& item) {
    m_items.push_back(item);
    return GetSize() - 1;
}

const CString& CStringArray::GetAt(int index) const {
    CheckIndex(index);
    return m_items[static_cast<std::size_t>(index)];
}

CString& CStringArray::ElementAt(int index) {
    CheckIndex(index);
    return m_items[static_cast<std::size_t>(index)];
}

void CStringArray::SetAt(int index, const CString& item) {
    ElementAt(index) = item;
}

void CStringArray::InsertAt(int index, const CString& item) {
    if (index < 0 || index > GetSize()) {
        throw CInvalidArgException("string list index out of range");
    }
    m_items.insert(m_items.begin() + index, item);
}

void CStringArray::RemoveAt(int index) {
    CheckIndex(index);
    m_items.erase(m_items.begin() + index);
}

}  // namespace molstruct
