// The problems of a V2000 connection table: counts line, atom and bond blocks, the charge,
// radical and isotope lines, and the end line.
#include <algorithm>
#include <string>

#include "molstruct/model/column_field.h"
#include "molstruct/model/molfile_checks.h"
#include "molstruct/model/molfile_lines.h"

namespace molstruct {
namespace {

// A larger entry count is an error here, although the reader accepts such a line and reads its
// first 8 entries.
constexpr int kMaxEntries = 8;

std::wstring At(int line) {
    return L"line " + std::to_wstring(line) + L": ";
}

// The line without the carriage returns before its line feed.
std::wstring_view WithoutReturn(std::wstring_view line) {
    // Strips a whole run of returns, not just one, so that they count neither towards a line's
    // length nor as field text.
    while (!line.empty() && line.back() == L'\r') {
        line.remove_suffix(1);
    }
    return line;
}

// The lines of the text, each read without its carriage returns.
class Lines {
  public:
    explicit Lines(const std::vector<std::wstring_view>& lines) : m_lines(lines) {}
    // Gives a view into the original text, without a copy. The index is not checked; ValidateV2000
    // compares the announced blocks with the available lines before it loops.
    std::wstring_view operator[](int index) const {
        return WithoutReturn(m_lines[static_cast<std::size_t>(index)]);
    }
    int size() const { return static_cast<int>(m_lines.size()); }

  private:
    // Held by reference, so the vector must outlive this object.
    const std::vector<std::wstring_view>& m_lines;
};

// Columns are 1-based here, as in the messages, while substr and find count from 0: column 32 is
// index 31.
std::wstring_view Field(std::wstring_view line, int column, int length) {
    return ColumnField(line, column, length);
}

// Where the counts line's version tag stands: in its columns 35-39, further right (the line was
// written with a count wider than its field), or nowhere.
enum class TagPlace { kInPlace, kShiftedRight, kElsewhere };

TagPlace VersionTagPlace(std::wstring_view line) {
    const std::wstring_view tag = Field(line, 35, 5);
    if (tag == L"V2000" || tag == L"V3000") {
        return TagPlace::kInPlace;
    }
    // npos is the largest value, so the minimum is the tag that was found, or npos when neither
    // was. Index 34 is column 35; a tag at index 35 or beyond was pushed right, for example by a
    // count of 1000 in a 3-column field.
    const std::size_t found = std::min(line.find(L"V2000"), line.find(L"V3000"));
    return found != std::wstring_view::npos && found > 34 ? TagPlace::kShiftedRight
                                                          : TagPlace::kElsewhere;
}

// A counts field of columns column to column + 2: a number. A digit right after it means the
// count ran on past its field only when the tag shows the line shifted: a count of 100 bonds or
// more fills the columns right after the atom count.
bool CheckCount(std::wstring_view line, int number, int column, const wchar_t* what, bool shifted,
                ProblemLog& log) {
    // False tells ValidateV2000 that the count can't be used to locate the blocks.
    const std::wstring_view field = Field(line, column, 3);
    if (!IsIntegerText(field)) {
        log.Error(number, column,
                  At(number) + L"the " + what + L" count in columns " + std::to_wstring(column) +
                      L"-" + std::to_wstring(column + 2) + L" is " + Quoted(field) +
                      L", no number");
        return false;
    }
    // In a shifted line starting with "1000", the field reads "100" and the next character is "0",
    // so the count is refused instead of being taken as 100. In an unshifted "  5100" the "1"
    // after the atom field simply begins 100 bonds.
    const std::wstring_view next = Field(line, column + 3, 1);
    if (shifted && !next.empty() && next[0] >= L'0' && next[0] <= L'9') {
        log.Error(number, column,
                  At(number) + L"the " + what + L" count runs on past columns " +
                      std::to_wstring(column) + L"-" + std::to_wstring(column + 2) +
                      L" (more than 999 or a shifted counts line)");
        return false;
    }
    return true;
}

// A missing or misplaced tag is only a warning and does not stop the later checks. Either
// version's tag is accepted in place.
void CheckVersionTag(std::wstring_view line, int number, ProblemLog& log) {
    const std::wstring_view tag = Field(line, 35, 5);
    if (tag == L"V2000" || tag == L"V3000") {
        return;
    }
    const std::size_t found = std::min(line.find(L"V2000"), line.find(L"V3000"));
    if (found != std::wstring_view::npos) {
        // The found index is 0-based, hence the + 1 for the reported column.
        log.Warning(number, static_cast<int>(found) + 1,
                    At(number) + L"the version tag is at column " + std::to_wstring(found + 1) +
                        L", not in columns 35-39: the counts line is shifted");
    } else {
        log.Warning(number, 35,
                    At(number) + L"the counts line has no version tag V2000 in columns 35-39");
    }
}

void CheckCoordinates(std::wstring_view line, int number, ProblemLog& log) {
    static constexpr const wchar_t* kAxes[] = {L"x", L"y", L"z"};
    for (int axis = 0; axis < 3; ++axis) {
        // The fields start at columns 1, 11 and 21. Each is tested on its own, so one bad axis
        // does not hide another.
        const int column = 1 + 10 * axis;
        const std::wstring_view field = Field(line, column, 10);
        if (!IsDecimalText(field)) {
            log.Error(number, column,
                      At(number) + L"the " + kAxes[axis] + L" coordinate in columns " +
                          std::to_wstring(column) + L"-" + std::to_wstring(column + 9) + L" is " +
                          Quoted(field) + L", no number");
        }
    }
}

void CheckSymbol(std::wstring_view line, int number, ProblemLog& log) {
    // 32 columns are enough for a one-letter symbol at the end of the line, so the limit is not
    // 34.
    if (line.size() < 32) {
        log.Error(
            number, 32,
            At(number) + L"the atom line is too short to hold an element symbol (columns 32-34)");
        return;
    }
    std::wstring_view symbol = Field(line, 32, 3);
    // Only trailing blanks go; a leading blank stays part of the symbol that is looked up.
    while (!symbol.empty() && symbol.back() == L' ') {
        symbol.remove_suffix(1);
    }
    if (symbol.empty()) {
        log.Error(number, 32, At(number) + L"the atom has no element symbol in columns 32-34");
    } else if (!IsKnownAtomSymbol(symbol)) {
        log.Error(number, 32,
                  At(number) + L"the atom symbol " + Quoted(symbol) +
                      L" in columns 32-34 names no element and no query atom");
    }
}

void CheckChargeCode(std::wstring_view line, int number, ProblemLog& log) {
    const std::wstring_view field = Field(line, 37, 3);
    // A blank field means no charge code and is accepted.
    if (IsBlankText(field)) {
        return;
    }
    const int code = ReadFieldInt(field);
    if (!IsIntegerText(field) || code < 0 || code > 7) {
        log.Error(number, 37,
                  At(number) + L"the charge code " + Quoted(field) +
                      L" in columns 37-39 is none of 0 to 7");
    }
}

bool IsDigit(wchar_t ch) {
    return ch >= L'0' && ch <= L'9';
}

// A coordinate field as writers spell it: blanks, an optional minus, digits, a ".", digits,
// filling its 10 columns. Such a field is decimal text; any other is checked in full.
bool IsPlainCoordinate(std::wstring_view field) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == L' ') {
        ++i;
    }
    if (i < field.size() && field[i] == L'-') {
        ++i;
    }
    // Remembers where the digits start, so that a field with none before the point, such as one
    // ending in " .5", is left to the full check.
    const std::size_t digits = i;
    while (i < field.size() && IsDigit(field[i])) {
        ++i;
    }
    if (i == digits || i == field.size() || field[i] != L'.') {
        return false;
    }
    ++i;
    while (i < field.size() && IsDigit(field[i])) {
        ++i;
    }
    // Anything after the decimals, even a blank, makes the field not plain.
    return i == field.size();
}

// The value of a 3-column number as writers spell it, blanks and then digits up to the last
// column ("  7", " 42", "123"); -1 for any other field.
int PlainCountValue(std::wstring_view field) {
    // The field must have exactly 3 characters, as they are read without a length test;
    // CheckBondLine refuses shorter lines first. A digit value above 9 marks a character that is
    // no digit.
    const unsigned first = DigitValue(field[0]);
    const unsigned middle = DigitValue(field[1]);
    const unsigned last = DigitValue(field[2]);
    if (last > 9) {
        return -1;
    }
    // With no digit in the middle, both leading characters must be blank: "  7" gives 7, but "1 7"
    // and " -7" give -1.
    if (middle > 9) {
        return field[0] == L' ' && field[1] == L' ' ? static_cast<int>(last) : -1;
    }
    if (first > 9) {
        return field[0] == L' ' ? static_cast<int>(middle * 10 + last) : -1;
    }
    return static_cast<int>(first * 100 + middle * 10 + last);
}

// The "%10.4f" spelling of a coordinate: blanks, an optional minus and digits in columns 1-5,
// the point in column 6 and four digits. Such a field is a plain coordinate.
bool IsFixedCoordinate(std::wstring_view field) {
    constexpr std::size_t kPoint = 5;
    // The cheap test of the fixed positions comes first and turns away most other spellings at
    // once. "   -1.2500" passes: its point is at index 5, with four digits after it.
    if (field[kPoint] != L'.' || !IsDigit(field[6]) || !IsDigit(field[7]) || !IsDigit(field[8]) ||
        !IsDigit(field[9])) {
        return false;
    }
    std::size_t i = 0;
    while (i < kPoint && field[i] == L' ') {
        ++i;
    }
    if (i < kPoint && field[i] == L'-') {
        ++i;
    }
    // Blanks or a minus filled all the columns before the point, so there is no whole-number
    // digit.
    if (i == kPoint) {
        return false;
    }
    for (; i < kPoint; ++i) {
        if (!IsDigit(field[i])) {
            return false;
        }
    }
    return true;
}

// An atom line whose coordinates, symbol and charge code pass every check, found without
// composing a message: the usual line, which the full checks then need not read.
bool IsPlainAtomLine(std::wstring_view line) {
    // Column 39 ends the charge code. The substr calls and character reads below rely on this
    // length.
    if (line.size() < 39) {
        return false;
    }
    for (std::size_t column = 0; column < 30; column += 10) {
        const std::wstring_view field = line.substr(column, 10);
        // The second test catches plain fields with another number of decimals, such as "
        // 1.25000".
        if (!IsFixedCoordinate(field) && !IsPlainCoordinate(field)) {
            return false;
        }
    }
    std::wstring_view symbol = line.substr(31, 3);
    while (!symbol.empty() && symbol.back() == L' ') {
        symbol.remove_suffix(1);
    }
    const std::wstring_view charge = line.substr(36, 3);
    // Accepts a blank code or a single digit 0 to 7 in the last column; other spellings go to
    // CheckChargeCode.
    const bool plainCharge = charge[0] == L' ' && charge[1] == L' ' &&
                             (charge[2] == L' ' || (charge[2] >= L'0' && charge[2] <= L'7'));
    return plainCharge && IsKnownAtomSymbol(symbol);
}

void CheckAtomLine(std::wstring_view line, int number, ProblemLog& log) {
    // The shortcut must never accept a line that the checks below would report, or its problems
    // would be lost. Refusing a good line only costs time.
    if (IsPlainAtomLine(line)) {
        return;
    }
    CheckCoordinates(line, number, log);
    CheckSymbol(line, number, log);
    CheckChargeCode(line, number, log);
}

void CheckBondLine(std::wstring_view line, int number, BondChecks& bonds, ProblemLog& log) {
    // Also protects the reads of three characters per field below.
    if (line.size() < 9) {
        log.Error(
            number, 0,
            At(number) + L"the bond line is too short to hold its atoms and type (columns 1-9)");
        return;
    }
    const std::wstring_view first = Field(line, 1, 3);
    const std::wstring_view second = Field(line, 4, 3);
    const std::wstring_view type = Field(line, 7, 3);
    const int firstAtom = PlainCountValue(first);
    const int secondAtom = PlainCountValue(second);
    // Two plain atom numbers and a one-digit type 1 to 8 leave only the check of the atoms
    // themselves. 1 and 4 are the columns at which the atom fields start.
    if (firstAtom >= 0 && secondAtom >= 0 && type[0] == L' ' && type[1] == L' ' &&
        type[2] >= L'1' && type[2] <= L'8') {
        bonds.Check(firstAtom, secondAtom, number, 1, 4, log);
        return;
    }
    bool numbers = true;
    for (const auto& [field, column] : {std::pair{first, 1}, std::pair{second, 4}}) {
        if (!IsIntegerText(field)) {
            log.Error(number, column,
                      At(number) + L"the bond's atom " + Quoted(field) + L" in columns " +
                          std::to_wstring(column) + L"-" + std::to_wstring(column + 2) +
                          L" is no number");
            numbers = false;
        }
    }
    // The atoms are checked only when both are numbers, but the bond type is tested either way.
    if (numbers) {
        bonds.Check(ReadFieldInt(first), ReadFieldInt(second), number, 1, 4, log);
    }
    // Text that is no number is an error; a number outside 1 to 8, such as 9, is only a warning.
    const int order = ReadFieldInt(type);
    if (!IsIntegerText(type)) {
        log.Error(number, 7,
                  At(number) + L"the bond type " + Quoted(type) + L" in columns 7-9 is no number");
    } else if (order < 1 || order > 8) {
        log.Warning(number, 7,
                    At(number) + L"the bond type " + std::to_wstring(order) +
                        L" in columns 7-9 is none of 1 to 8");
    }
}

// An "M  CHG", "M  RAD" or "M  ISO" line: its entry count, atoms and values.
void CheckPropertyLine(std::wstring_view line, int number, int numAtoms, ProblemLog& log) {
    const std::wstring_view tagText = line.substr(0, 6);
    // A lambda, so that the tag is copied into a string only when a message needs it.
    const auto tag = [tagText] { return std::wstring(tagText); };
    const std::wstring_view countField = Field(line, 7, 3);
    const int count = ReadFieldInt(countField);
    if (!IsIntegerText(countField) || count < 1 || count > kMaxEntries) {
        log.Error(number, 7,
                  At(number) + L"the " + tag() + L" line's entry count " + Quoted(countField) +
                      L" in columns 7-9 is none of 1 to 8");
        return;
    }
    // Entries begin at index 9, column 10. The minimum keeps substr from throwing on a shorter
    // line.
    const std::wstring_view body = line.substr(std::min<std::size_t>(line.size(), 9));
    std::size_t length = body.size();
    while (length > 0 && body[length - 1] == L' ') {
        --length;
    }
    // Each entry takes 8 columns, and the division rounds up: a body of 16 characters holds (16 +
    // 7) / 8 = 2 entries, and one of 17 counts as 3. Trailing blanks were dropped first so that
    // padding does not count.
    const int held = static_cast<int>((length + 7) / 8);
    if (held != count) {
        log.Error(number, 7,
                  At(number) + L"the " + tag() + L" line announces " + std::to_wstring(count) +
                      L" entries but holds " + std::to_wstring(held));
        return;
    }
    for (int k = 1; k <= count; ++k) {
        // Entry k: the atom in columns 8k+3 to 8k+5, the value in 8k+7 to 8k+9.
        const int column = 8 * k + 3;
        const std::wstring_view atom = Field(line, column, 3);
        const std::wstring_view value = Field(line, column + 4, 3);
        // Skips only this entry; later ones are still checked.
        if (!IsIntegerText(atom) || !IsIntegerText(value)) {
            log.Error(number, column,
                      At(number) + L"entry " + std::to_wstring(k) + L" of the " + tag() +
                          L" line is no pair of numbers");
            continue;
        }
        const int atomNumber = ReadFieldInt(atom);
        // No continue here: the value is checked even when the atom does not exist, so one entry
        // can give two errors.
        if (atomNumber < 1 || atomNumber > numAtoms) {
            log.Error(number, column,
                      At(number) + L"entry " + std::to_wstring(k) + L" of the " + tag() +
                          L" line names atom " + std::to_wstring(atomNumber) +
                          L", which the molecule does not have (it has " +
                          std::to_wstring(numAtoms) + L" atoms)");
        }
        const int v = ReadFieldInt(value);
        // Charges run from -15 to 15 and radicals from 0 to 3. The last case is the isotope line,
        // as IsCheckedProperty admits no fourth tag.
        const bool plausible = tagText == L"M  CHG"   ? v >= -15 && v <= 15
                               : tagText == L"M  RAD" ? v >= 0 && v <= 3
                                                      : v >= 1;
        if (!plausible) {
            log.Error(number, column + 4,
                      At(number) + L"entry " + std::to_wstring(k) + L" of the " + tag() +
                          L" line has the value " + std::to_wstring(v) +
                          L", which is out of range");
        }
    }
}

bool IsCheckedProperty(std::wstring_view line) {
    return line.starts_with(L"M  CHG") || line.starts_with(L"M  RAD") ||
           line.starts_with(L"M  ISO");
}

}  // namespace

// Needs at least four lines, since the counts line is read at index 3 without a test. It stops as
// soon as the counts cannot place the blocks, because every later line would then be read as the
// wrong kind.
void ValidateV2000(const std::vector<std::wstring_view>& rawLines, ProblemLog& log) {
    const Lines lines(rawLines);
    const int endLine = EndLineIndex(rawLines.data(), static_cast<int>(rawLines.size()));
    if (endLine < 0) {
        log.Error(lines.size(), 0,
                  At(lines.size()) + L"the last line that is not blank is no end line \"M  END\"");
    }
    const std::wstring_view counts = lines[3];
    const bool shifted = VersionTagPlace(counts) == TagPlace::kShiftedRight;
    // Both counts and the tag are checked before the return below, so one pass reports the
    // problems of all three.
    const bool atomsCounted = CheckCount(counts, 4, 1, L"atom", shifted, log);
    const bool bondsCounted = CheckCount(counts, 4, 4, L"bond", shifted, log);
    CheckVersionTag(counts, 4, log);
    if (!atomsCounted || !bondsCounted) {
        return;
    }
    const int numAtoms = ReadFieldInt(Field(counts, 1, 3));
    const int numBonds = ReadFieldInt(Field(counts, 4, 3));
    if (numAtoms <= 0 || numBonds < 0) {
        log.Error(4, 1, At(4) + L"the counts line announces no atoms");
        return;
    }
    // For 3 atoms and 2 bonds this is 9: atoms at indexes 4 to 6, bonds at 7 and 8, properties
    // from 9.
    const int blockEnd = 4 + numAtoms + numBonds;
    // Without an end line all lines count as available, so the atom and bond blocks are still
    // checked.
    const int available = endLine < 0 ? lines.size() : endLine;
    // Keeps the loops below inside the text. With the end line at index 8 the example above fails,
    // with 4 lines where 5 are announced.
    if (blockEnd > available) {
        log.Error(4, 1,
                  At(4) + L"the counts line announces " + std::to_wstring(numAtoms) +
                      L" atoms and " + std::to_wstring(numBonds) + L" bonds, but only " +
                      std::to_wstring(std::max(available - 4, 0)) +
                      L" lines come before the end line");
        return;
    }
    for (int i = 0; i < numAtoms; ++i) {
        CheckAtomLine(lines[4 + i], 5 + i, log);
    }
    // One object serves all bond lines, which pass through it in file order.
    BondChecks bonds(numAtoms, numBonds);
    for (int i = 0; i < numBonds; ++i) {
        const int index = 4 + numAtoms + i;
        CheckBondLine(lines[index], index + 1, bonds, log);
    }
    // With no end line, endLine is negative and no property line is checked.
    for (int i = blockEnd; i < endLine; ++i) {
        if (IsCheckedProperty(lines[i])) {
            CheckPropertyLine(lines[i], i + 1, numAtoms, log);
        }
    }
}

}  // namespace molstruct
