#include "molstruct/model/bond.h"

#include "molstruct/model/column_field.h"

namespace molstruct {

bool Bond::Parse(const CString& line) {
    return parseFields(line.View());
}

bool Bond::parseFields(std::wstring_view text) {
    if (text.size() < 9) {
        return false;
    }
    m_atom1 = ReadFieldInt(text.substr(0, 3));
    m_atom2 = ReadFieldInt(text.substr(3, 3));
    m_order = ReadFieldInt(text.substr(6, 3));
    m_stereo = StereoMarkOf(ReadFieldInt(text.substr(9, 3)), m_order, kV2000StereoCodes);
    return true;
}

}  // namespace molstruct
