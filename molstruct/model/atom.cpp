#include "molstruct/model/atom.h"

#include <cwchar>
#include <string>

#include "molstruct/chemistry/periodic_table.h"
#include "molstruct/model/column_field.h"
#include "molstruct/platform/field_reader.h"

namespace molstruct {
namespace {

// V2000 atom-line charge codes; 4 marks a doublet radical and carries no charge.
int DecodeCharge(int code) {
    switch (code) {
        case 1:
            return 3;
        case 2:
            return 2;
        case 3:
            return 1;
        case 4:
            return 0;
        case 5:
            return -1;
        case 6:
            return -2;
        case 7:
            return -3;
        default:
            return code;
    }
}

std::wstring_view TrimRightWhiteSpace(std::wstring_view text) {
    while (!text.empty() && (text.back() == L' ' || (text.back() >= 9 && text.back() <= 13))) {
        text.remove_suffix(1);
    }
    return text;
}

}  // namespace

Atom::Atom() {
    CurrentLocaleDecimalPoint(m_decimalPoint);
}

Atom::Atom(const Atom& other)
    : m_x(other.m_x),
      m_y(other.m_y),
      m_z(other.m_z),
      m_id(other.m_id),
      m_selected(other.m_selected),
      m_userNumber(other.m_userNumber),
      m_numHydrogens(other.m_numHydrogens),
      m_charge(other.m_charge),
      m_valence(other.m_valence),
      m_radical(other.m_radical) {
    std::wmemcpy(m_decimalPoint, other.m_decimalPoint, 8);
}

Atom::~Atom() = default;

void Atom::operator=(const Atom& other) {
    m_x = other.m_x;
    m_y = other.m_y;
    m_z = other.m_z;
    m_id = other.m_id;
    m_selected = other.m_selected;
    m_numHydrogens = other.m_numHydrogens;
}

CString Atom::GetId() const {
    return m_id;
}

double Atom::aatof(CString text) {
    return aatofField(text.View());
}

double Atom::aatofField(std::wstring_view text) const {
    const std::wstring_view point(m_decimalPoint);
    if (point == L".") {
        return ReadDouble(text, point);
    }
    // Every "." becomes the locale's decimal point; short fields stay on the stack.
    constexpr std::size_t kInline = 128;
    wchar_t inlineBuffer[kInline];
    std::wstring heapBuffer;
    std::size_t length = 0;
    const std::size_t needed = text.size() * (point.empty() ? 1 : point.size());
    wchar_t* out = inlineBuffer;
    if (needed > kInline) {
        heapBuffer.resize(needed);
        out = heapBuffer.data();
    }
    for (const wchar_t ch : text) {
        if (ch == L'.') {
            point.copy(out + length, point.size());
            length += point.size();
        } else {
            out[length++] = ch;
        }
    }
    return ReadDouble(std::wstring_view(out, length), point);
}

bool Atom::Parse(const CString& line) {
    // Fields are cut by column from the line as a one-line molfile text.
    const std::wstring_view text = line.View();
    m_x = aatofField(ColumnField(text, 1, 10));
    m_y = aatofField(ColumnField(text, 11, 10));
    m_z = aatofField(ColumnField(text, 21, 10));
    m_id = CString(TrimRightWhiteSpace(ColumnField(text, 32, 3)));
    m_valence = ReadInt(ColumnField(text, 49, 3));
    if (m_valence == 0) {
        m_valence = PeriodicTable::GetValence(m_id);
    }
    m_charge = DecodeCharge(ReadInt(ColumnField(text, 37, 3)));
    return true;
}

}  // namespace molstruct
