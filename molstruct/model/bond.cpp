#include "molstruct/model/bond.h"

#include "molstruct/platform/field_reader.h"

namespace molstruct {

bool Bond::Parse(const CString& line) {
    if (line.GetLength() < 9) {
        return false;
    }
    const std::wstring_view text = line.View();
    m_atom1 = ReadInt(text.substr(0, 3));
    m_atom2 = ReadInt(text.substr(3, 3));
    m_order = ReadInt(text.substr(6, 3));
    return true;
}

}  // namespace molstruct
