// The problems of a V3000 connection table: the CTAB, COUNTS, ATOM and BOND statements and the
// end line, read with the statement reader of the V3000 parser.
#include <algorithm>
#include <optional>
#include <string>

#include "molstruct/model/molfile_checks.h"
#include "molstruct/model/v3000_statements.h"

namespace molstruct {
namespace {

// Where a statement and its words are: the statement's first line, and a word's column when
// the statement is that one line.
class Place {
  public:
    // Takes line and layout from the reader's current state, so a Place must be built before the
    // next statement is read. The statement is kept as a view and is valid no longer than that
    // either.
    Place(const V3000Statements& statements, std::wstring_view statement)
        : m_line(statements.StartLine()),
          m_oneLine(statements.IsOneLine()),
          m_statement(statement) {}

    int Line() const { return m_line; }
    // The word must be a view into this same statement, since its column is a pointer difference.
    // In "M  V30 1 C" the statement text starts at column 8 and "C" lies 2 characters into it,
    // which gives column 10. A joined statement has lost its line layout, so its words get 0, as
    // does an empty word.
    int Column(std::wstring_view word) const {
        constexpr int kFirstColumn = static_cast<int>(kV3000LineTag.size()) + 2;
        return m_oneLine && !word.empty()
                   ? static_cast<int>(word.data() - m_statement.data()) + kFirstColumn
                   : 0;
    }
    std::wstring At() const { return L"line " + std::to_wstring(m_line) + L": "; }

  private:
    int m_line;
    bool m_oneLine;
    std::wstring_view m_statement;
};

// Both bounds belong to the range.
struct Ranges {
    std::wstring_view key;
    int low;
    int high;
};

// Only keys with a row here are checked; other options, VAL among them, pass without a message.
constexpr Ranges kAtomOptions[] = {{L"CHG", -15, 15}, {L"RAD", 0, 3}, {L"MASS", 1, 999}};

// Logs and returns nothing, so the checks of an entry go on and one entry can yield several
// errors. Callers that go on to use the number test the text again themselves.
void CheckNumber(std::wstring_view word, const wchar_t* what, const Place& place, bool decimal,
                 ProblemLog& log) {
    if (decimal ? IsDecimalText(word) : IsIntegerText(word)) {
        return;
    }
    log.Error(place.Line(), place.Column(word),
              place.At() + L"the " + what + L" " + Quoted(word) + L" is no number");
}

void CheckAtomOption(std::wstring_view word, const Place& place, ProblemLog& log) {
    for (const Ranges& option : kAtomOptions) {
        std::wstring_view value;
        if (!OptionText(word, option.key, value)) {
            continue;
        }
        const int number = WordInt(value);
        // The text is tested besides the number, because WordInt returns an int for text that is
        // no integer too, and that int could lie within the range. CHG=-15 passes, CHG=16 is
        // reported.
        if (!IsIntegerText(value) || number < option.low || number > option.high) {
            log.Error(place.Line(), place.Column(word),
                      place.At() + L"the atom's " + std::wstring(option.key) + L" value " +
                          Quoted(value) + L" is none of " + std::to_wstring(option.low) + L" to " +
                          std::to_wstring(option.high));
        }
    }
}

// An atom type: a symbol, or an atom list "[C,N]" or "NOT [C,N]" of symbols.
bool IsKnownAtomType(std::wstring_view type) {
    // For "NOT [C,N]" the prefix goes first, then the brackets, and "C" and "N" are looked up one
    // by one. The caller has already removed the quotes that keep such a type one word.
    if (type.starts_with(L"NOT ")) {
        type.remove_prefix(4);
    }
    // Text without brackets, or with nothing between them, is looked up whole as a symbol.
    if (type.size() < 3 || type.front() != L'[' || type.back() != L']') {
        return IsKnownAtomSymbol(type);
    }
    type = type.substr(1, type.size() - 2);
    for (std::size_t start = 0;;) {
        const std::size_t comma = type.find(L',', start);
        // For the last symbol comma is npos; the length is then far too large and substr cuts it
        // at the end of the text.
        if (!IsKnownAtomSymbol(type.substr(start, comma - start))) {
            return false;
        }
        if (comma == std::wstring_view::npos) {
            return true;
        }
        start = comma + 1;
    }
}

// One atom entry; its label, or none when it is no number.
void CheckAtom(std::wstring_view entry, const Place& place, KeySet& labels, ProblemLog& log) {
    // Words are consumed strictly in entry order: index, type, three coordinates, atom map, and
    // from the seventh word on the options. Dropping or moving a Next call would shift each check
    // after it.
    V3000Words words(entry);
    const std::wstring_view index = words.Next();
    CheckNumber(index, L"atom index", place, false, log);
    // Only a numeric index enters the set, which the bond checks later use as the atoms' labels.
    // The insertion doubles as the test for a repeated index.
    if (IsIntegerText(index) && !labels.Insert(LabelKey(WordInt(index)))) {
        log.Error(
            place.Line(), place.Column(index),
            place.At() + L"the atom index " + std::wstring(index) + L" is used by an earlier atom");
    }
    const std::wstring_view type = words.Next();
    if (!IsKnownAtomType(Unquoted(type))) {
        log.Error(
            place.Line(), place.Column(type),
            place.At() + L"the atom type " + Quoted(type) + L" names no element and no query atom");
    }
    static constexpr const wchar_t* kAxes[] = {L"x coordinate", L"y coordinate", L"z coordinate"};
    for (const wchar_t* axis : kAxes) {
        CheckNumber(words.Next(), axis, place, true, log);
    }
    CheckNumber(words.Next(), L"atom map", place, false, log);
    for (std::wstring_view word = words.Next(); !word.empty(); word = words.Next()) {
        CheckAtomOption(word, place, log);
    }
}

void CheckBond(std::wstring_view entry, const Place& place, BondChecks& bonds, ProblemLog& log) {
    V3000Words words(entry);
    CheckNumber(words.Next(), L"bond index", place, false, log);
    const std::wstring_view type = words.Next();
    const std::wstring_view first = words.Next();
    const std::wstring_view second = words.Next();
    CheckNumber(type, L"bond type", place, false, log);
    CheckNumber(first, L"bond's first atom", place, false, log);
    CheckNumber(second, L"bond's second atom", place, false, log);
    // Both ends must be numbers before they are checked as a pair; one that is not has its own
    // error from above.
    if (IsIntegerText(first) && IsIntegerText(second)) {
        bonds.Check(WordInt(first), WordInt(second), place.Line(), place.Column(first),
                    place.Column(second), log);
    }
    // Types 9 and 10 are the coordination and hydrogen bonds of V3000.
    const int order = WordInt(type);
    // An unusual order is a warning, not an error: type 11 is reported here, while text that is no
    // number has already been logged as an error.
    if (IsIntegerText(type) && (order < 1 || order > 10)) {
        log.Warning(
            place.Line(), place.Column(type),
            place.At() + L"the bond type " + std::to_wstring(order) + L" is none of 1 to 10");
    }
}

// The validation of one connection table, statement by statement.
class V3000Validation {
  public:
    // m_statements keeps a reference to m_lines, so m_lines has to be declared, and thereby
    // constructed, first. The 5 matches the four lines skipped in the body, which happens before
    // any statement is read; the two numbers must change together.
    V3000Validation(const std::vector<std::wstring_view>& lines, ProblemLog& log)
        : m_count(lines.size()),
          m_lines(lines.data(), lines.size()),
          m_statements(m_lines, 5),
          m_log(log) {
        std::wstring_view line;
        // A text of fewer than four lines is not reported here. The first call of next finds no
        // statement and logs it.
        for (int i = 0; i < 4; ++i) {
            m_lines.Next(line);
        }
    }

    // Each stage starts where the one before it stopped and has logged its own error when it
    // returns false. The end line is looked for only once "END CTAB" has been reached, because the
    // lines after it are the ones examined.
    void Run() {
        if (!expect(L"BEGIN", L"CTAB") || !readCounts() || !readBlocks()) {
            return;
        }
        checkEndLine();
    }

  private:
    // The next statement, or an error that the table ends at the line where it stopped.
    bool next(std::wstring_view& statement, const wchar_t* awaited) {
        if (m_statements.Next(statement)) {
            return true;
        }
        const int line = std::min(m_statements.NextLine() - 1, static_cast<int>(m_count));
        m_log.Error(line, 0,
                    L"line " + std::to_wstring(line) +
                        L": the connection table ends here, without " + awaited);
        return false;
    }

    // Tells two failures apart: no further statement, logged by next, and a statement with other
    // words, logged here at its own line.
    bool expect(std::wstring_view first, std::wstring_view second) {
        std::wstring_view statement;
        const std::wstring awaited =
            L"\"" + std::wstring(first) + L" " + std::wstring(second) + L"\"";
        if (!next(statement, awaited.c_str())) {
            return false;
        }
        if (!IsStatement(statement, first, second)) {
            const Place place(m_statements, statement);
            m_log.Error(place.Line(), 0, place.At() + L"the line is no " + awaited + L" line");
            return false;
        }
        return true;
    }

    bool readCounts() {
        std::wstring_view statement;
        if (!next(statement, L"a COUNTS line")) {
            return false;
        }
        const Place place(m_statements, statement);
        V3000Words words(statement);
        if (words.Next() != L"COUNTS") {
            m_log.Error(place.Line(), 0, place.At() + L"the line is no COUNTS line");
            return false;
        }
        const std::wstring_view atoms = words.Next();
        const std::wstring_view bonds = words.Next();
        CheckNumber(atoms, L"atom count", place, false, m_log);
        CheckNumber(bonds, L"bond count", place, false, m_log);
        m_numAtoms = WordInt(atoms);
        m_numBonds = WordInt(bonds);
        // A negative bond count ends up here too, under the same message. Without usable counts
        // the validation stops, as there is nothing to compare the blocks with.
        if (m_numAtoms <= 0 || m_numBonds < 0) {
            m_log.Error(place.Line(), place.Column(atoms),
                        place.At() + L"the COUNTS line announces no atoms");
            return false;
        }
        // Kept for checkCounts, which runs after the blocks, when the reader has long moved past
        // this statement.
        m_countsLine = place.Line();
        return true;
    }

    bool readBlocks() {
        std::wstring_view statement;
        while (next(statement, L"\"END CTAB\"")) {
            V3000Words words(statement);
            const std::wstring_view first = words.Next();
            const std::wstring_view second = words.Next();
            if (first == L"END" && second == L"CTAB") {
                // Differing counts are logged but do not stop the run, so the end line is still
                // checked afterwards.
                return checkCounts();
            }
            if (first != L"BEGIN") {
                continue;
            }
            // Copied because reading the entries of the block may overwrite the text that second
            // points into.
            const std::wstring block(second);
            if (!readBlock(block)) {
                return false;
            }
        }
        return false;
    }

    // Reads a block of any name up to its END statement, but checks entries only in the first ATOM
    // block and in the first BOND block after it. A misplaced or repeated block is logged once and
    // then passed over, so that the blocks behind it are still validated. Returns false only when
    // the statements run out first.
    bool readBlock(const std::wstring& block) {
        const std::wstring end = L"\"END " + block + L"\"";
        const bool atomBlock = block == L"ATOM" && m_atomsFound < 0;
        // The atoms must have been read, since bonds are checked against their labels. A BOND
        // block that comes too early leaves m_bondsFound at -1, so a later one is still accepted.
        const bool bondBlock = block == L"BOND" && m_bondsFound < 0 && m_atomsFound >= 0;
        if (block == L"BOND" && !bondBlock) {
            m_log.Error(m_statements.StartLine(), 0,
                        L"line " + std::to_wstring(m_statements.StartLine()) +
                            L": a second BOND block, or one before the atoms");
        }
        if (block == L"ATOM" && !atomBlock) {
            m_log.Error(
                m_statements.StartLine(), 0,
                L"line " + std::to_wstring(m_statements.StartLine()) + L": a second ATOM block");
        }
        if (bondBlock) {
            m_bonds.emplace(m_labels, m_numBonds);
        }
        int found = 0;
        std::wstring_view entry;
        while (next(entry, end.c_str())) {
            if (IsStatement(entry, L"END", block)) {
                if (atomBlock) {
                    // Stored only at the END statement. An empty block thus leaves 0, which
                    // differs from the -1 of a block not yet read and makes a second ATOM block
                    // count as a repetition.
                    m_atomsFound = found;
                } else if (bondBlock) {
                    m_bondsFound = found;
                }
                return true;
            }
            const Place place(m_statements, entry);
            ++found;
            if (atomBlock) {
                CheckAtom(entry, place, m_labels, m_log);
            } else if (bondBlock) {
                CheckBond(entry, place, *m_bonds, m_log);
            }
        }
        return false;
    }

    bool checkCounts() {
        const auto compare = [this](int found, int counted, const wchar_t* what) {
            if (found != counted) {
                m_log.Error(m_countsLine, 0,
                            L"line " + std::to_wstring(m_countsLine) + L": COUNTS announces " +
                                std::to_wstring(counted) + L" " + what + L", the table holds " +
                                std::to_wstring(std::max(found, 0)));
            }
        };
        compare(m_atomsFound, m_numAtoms, L"atoms");
        // Raised to 0 before comparing, so that a missing BOND block agrees with zero announced
        // bonds. Atoms need no such step: at least one is announced, so -1 always differs, and the
        // message shows it as 0.
        compare(std::max(m_bondsFound, 0), m_numBonds, L"bonds");
        return true;
    }

    void checkEndLine() {
        std::wstring_view line;
        int number = m_statements.NextLine() - 1;
        int lastNonBlank = 0;
        bool ended = false;
        while (m_lines.Next(line)) {
            ++number;
            if (!IsBlankLine(line)) {
                // Overwritten by each line that is not blank, so only the last of them decides,
                // the same rule by which the reader accepts a text.
                ended = IsEndLine(line);
                lastNonBlank = number;
            }
        }
        if (!ended) {
            // With nothing but blank lines after the table there is no such line to name, and the
            // last line of the text stands in.
            const int at = lastNonBlank == 0 ? static_cast<int>(m_count) : lastNonBlank;
            m_log.Error(at, 0,
                        L"line " + std::to_wstring(at) +
                            L": the last line that is not blank is no end line \"M  END\"");
        }
    }

    // The number of lines in the text, used to keep reported line numbers within it.
    std::size_t m_count;
    MolfileLines m_lines;
    V3000Statements m_statements;
    ProblemLog& m_log;
    int m_numAtoms = 0;
    int m_numBonds = 0;
    int m_countsLine = 0;
    // -1 means that no such block has been completed.
    int m_atomsFound = -1;
    int m_bondsFound = -1;
    KeySet m_labels;
    // Empty until the first accepted BOND block, because it is built from the labels and the
    // announced number of bonds; CheckBond is reached only after that.
    std::optional<BondChecks> m_bonds;
};

}  // namespace

// The validation object lives for this call only; its results are the entries added to log.
void ValidateV3000(const std::vector<std::wstring_view>& lines, ProblemLog& log) {
    V3000Validation(lines, log).Run();
}

}  // namespace molstruct
