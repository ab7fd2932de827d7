#include "molstruct/model/atom.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>

#include "molstruct/model/column_field.h"
#include "molstruct/model/element_cache.h"
#include "molstruct/model/periodic_table.h"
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

// The V2000 spelling of a coordinate, "%10.4f": five characters of blanks, an optional sign
// and digits, then a "." and four digits. Its value is digits / 10^4, as ReadPlainDecimal
// computes it; false for any other field.
inline bool ReadFixedCoordinate(std::wstring_view text, double& value) {
    constexpr std::size_t kWidth = 10;
    constexpr std::size_t kPoint = 5;
    if (text.size() != kWidth || text[kPoint] != L'.') {
        return false;
    }
    // Other white space than blanks is left to the general reader.
    std::size_t i = 0;
    while (i < kPoint && text[i] == L' ') {
        ++i;
    }
    bool negative = false;
    if (i < kPoint && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    long long digits = 0;
    for (; i < kPoint; ++i) {
        const unsigned digit = DigitValue(text[i]);
        if (digit > 9) {
            return false;
        }
        digits = digits * 10 + digit;
    }
    const unsigned d1 = DigitValue(text[kPoint + 1]);
    const unsigned d2 = DigitValue(text[kPoint + 2]);
    const unsigned d3 = DigitValue(text[kPoint + 3]);
    const unsigned d4 = DigitValue(text[kPoint + 4]);
    if (d1 > 9 || d2 > 9 || d3 > 9 || d4 > 9) {
        return false;
    }
    digits = digits * 10000 + (d1 * 1000 + d2 * 100 + d3 * 10 + d4);
    const double magnitude = static_cast<double>(digits) / 1e4;
    value = negative ? -magnitude : magnitude;
    return true;
}

// The common coordinate spelling: blanks, an optional sign, at most 15 digits with an optional
// ".", and nothing after them but the end of the field, white space or a 0 character (which
// ends the text for the C conversion). Its value is computed as digits / 10^decimals, which
// rounds exactly as the C conversion does (both operands are exact doubles and one division
// rounds correctly). False for anything else.
// The caller has checked the decimal point with IsPlainSafePoint.
bool ReadPlainDecimal(std::wstring_view text, double& value) {
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const wchar_t* p = text.data();
    const wchar_t* const end = p + text.size();
    while (p != end && IsBlank(*p)) {
        ++p;
    }
    bool negative = false;
    if (p != end && (*p == L'+' || *p == L'-')) {
        negative = *p == L'-';
        ++p;
    }
    // Up to 15 digits are exact in a double and in the integer; a longer number is left to the
    // C conversion, and its digits beyond those are not added up.
    constexpr std::ptrdiff_t kMaxDigits = 15;
    long long digits = 0;
    std::ptrdiff_t count = 0;
    const auto readDigits = [&] {
        const wchar_t* const first = p;
        for (; p != end && IsDigit(*p); ++p) {
            if (count++ < kMaxDigits) {
                digits = digits * 10 + (*p - L'0');
            }
        }
        return p - first;
    };
    readDigits();
    std::ptrdiff_t decimals = 0;
    if (p != end && *p == L'.') {
        ++p;
        decimals = readDigits();
    }
    if (count == 0 || count > kMaxDigits || (p != end && *p != L'\0' && !IsBlank(*p))) {
        return false;
    }
    const double magnitude = static_cast<double>(digits) / kPowersOfTen[decimals];
    value = negative ? -magnitude : magnitude;
    return true;
}

// aatof of a field other than a V2000 coordinate under the "." point: the plain spelling
// directly, anything else through the C conversion after every "." has become the point.
double ReadWithDecimalPoint(std::wstring_view text, std::wstring_view point, bool dotPoint) {
    double value = 0.0;
    if ((dotPoint || IsPlainSafePoint(point)) &&
        (ReadFixedCoordinate(text, value) || ReadPlainDecimal(text, value))) {
        return value;
    }
    if (dotPoint) {
        return ReadDouble(text, point);
    }
    // Short fields stay on the stack.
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

// The written valence of a V2000 valence code: 1 to 14 as they are, 15 for none at all; any other
// code writes none.
int WrittenValenceOf(int code) {
    constexpr int kZeroValenceCode = 15;
    constexpr int kMaxValence = 14;
    if (code == kZeroValenceCode) {
        return 0;
    }
    return code >= 1 && code <= kMaxValence ? code : -1;
}

// The characters at 0-based position start to start + length - 1 of the line, fewer at its end.
// Unlike ColumnField it does not look for a 0 character: the readers of numbers stop there.
std::wstring_view LineField(std::wstring_view line, std::size_t start, std::size_t length) {
    return start < line.size() ? line.substr(start, length) : std::wstring_view();
}

// The field up to its first 0 character.
std::wstring_view UpToZero(std::wstring_view field) {
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == L'\0') {
            return field.substr(0, i);
        }
    }
    return field;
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
      m_radical(other.m_radical),
      m_massNumber(other.m_massNumber),
      m_writtenValence(other.m_writtenValence),
      m_massDifference(other.m_massDifference) {
    std::copy(std::begin(other.m_decimalPoint), std::end(other.m_decimalPoint), m_decimalPoint);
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
    // The usual locale's "." is recognised without measuring or comparing the point, and the
    // V2000 spelling of a coordinate is read before any other.
    const bool dotPoint = m_decimalPoint[0] == L'.' && m_decimalPoint[1] == 0;
    double value = 0.0;
    if (dotPoint && ReadFixedCoordinate(text, value)) {
        return value;
    }
    const std::wstring_view point =
        dotPoint ? std::wstring_view(m_decimalPoint, 1) : std::wstring_view(m_decimalPoint);
    return ReadWithDecimalPoint(text, point, dotPoint);
}

double Atom::coordinate(std::wstring_view field) const {
    double value = 0.0;
    if (m_decimalPoint[0] == L'.' && m_decimalPoint[1] == 0 && ReadFixedCoordinate(field, value)) {
        return value;
    }
    return aatofField(field);
}

bool Atom::Parse(const CString& line) {
    parseFields(line.View());
    return true;
}

void Atom::parseFields(std::wstring_view line, ElementCache* elements) {
    // Fields are cut by column from the line as a one-line molfile text, in which a 0
    // character ends a field. The number readers stop at a 0 character by themselves, so only
    // the symbol is cut there.
    m_x = coordinate(LineField(line, 0, 10));
    m_y = coordinate(LineField(line, 10, 10));
    m_z = coordinate(LineField(line, 20, 10));
    m_id = CString(TrimRightWhiteSpace(UpToZero(LineField(line, 31, 3))));
    m_massDifference = ReadFieldInt(LineField(line, 34, 2));
    m_valence = ReadFieldInt(LineField(line, 48, 3));
    m_writtenValence = WrittenValenceOf(m_valence);
    if (m_valence == 0) {
        m_valence =
            elements != nullptr ? elements->GetValence(m_id) : PeriodicTable::GetValence(m_id);
    }
    m_charge = DecodeCharge(ReadFieldInt(LineField(line, 36, 3)));
}

}  // namespace molstruct
