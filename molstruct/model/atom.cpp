#include "molstruct/model/atom.h"

#include <cwchar>
#include <string>

#include "molstruct/chemistry/periodic_table.h"
#include "molstruct/model/column_field.h"
#include "molstruct/model/element_cache.h"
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

bool IsBlank(wchar_t ch) {
    return ch == L' ' || (ch >= 9 && ch <= 13);
}

bool IsDigit(wchar_t ch) {
    return ch >= L'0' && ch <= L'9';
}

// A decimal point that the plain form below cannot confuse with its own characters.
bool IsPlainSafePoint(std::wstring_view point) {
    if (point == L".") {
        return true;
    }
    // Without a decimal point the "." vanishes from the number.
    if (point.empty()) {
        return false;
    }
    for (const wchar_t ch : point) {
        if (IsDigit(ch) || IsBlank(ch) || ch == L'+' || ch == L'-') {
            return false;
        }
    }
    return true;
}

// The common coordinate spelling: blanks, an optional sign, at most 15 digits with an optional
// ".", and nothing after them but the end of the field or white space. Its value is computed
// as digits / 10^decimals, which rounds exactly as the C conversion does (both operands are
// exact doubles and one division rounds correctly). False for anything else.
// The caller has checked the decimal point with IsPlainSafePoint.
bool ReadPlainDecimal(std::wstring_view text, double& value) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    long long digits = 0;
    int count = 0;
    int decimals = -1;
    for (; i < text.size(); ++i) {
        const wchar_t ch = text[i];
        if (IsDigit(ch)) {
            digits = digits * 10 + (ch - L'0');
            ++count;
            decimals += decimals >= 0 ? 1 : 0;
        } else if (ch == L'.' && decimals < 0) {
            decimals = 0;
        } else {
            break;
        }
    }
    if (count == 0 || count > 15 || (i < text.size() && !IsBlank(text[i]))) {
        return false;
    }
    const double magnitude =
        static_cast<double>(digits) / kPowersOfTen[decimals > 0 ? decimals : 0];
    value = negative ? -magnitude : magnitude;
    return true;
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
    // The usual locale's "." is recognised without measuring or comparing the point.
    const bool dotPoint = m_decimalPoint[0] == L'.' && m_decimalPoint[1] == 0;
    const std::wstring_view point =
        dotPoint ? std::wstring_view(m_decimalPoint, 1) : std::wstring_view(m_decimalPoint);
    double value = 0.0;
    if ((dotPoint || IsPlainSafePoint(point)) && ReadPlainDecimal(text, value)) {
        return value;
    }
    if (dotPoint) {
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
    parseFields(line.View());
    return true;
}

void Atom::parseFields(std::wstring_view line, ElementCache* elements) {
    // Fields are cut by column from the line as a one-line molfile text.
    m_x = aatofField(ColumnField(line, 1, 10));
    m_y = aatofField(ColumnField(line, 11, 10));
    m_z = aatofField(ColumnField(line, 21, 10));
    m_id = CString(TrimRightWhiteSpace(ColumnField(line, 32, 3)));
    m_valence = ReadFieldInt(ColumnField(line, 49, 3));
    if (m_valence == 0) {
        m_valence =
            elements != nullptr ? elements->GetValence(m_id) : PeriodicTable::GetValence(m_id);
    }
    m_charge = DecodeCharge(ReadFieldInt(ColumnField(line, 37, 3)));
}

}  // namespace molstruct
