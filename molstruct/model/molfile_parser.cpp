#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

#include "molstruct/model/column_field.h"
#include "molstruct/model/compressed_string.h"
#include "molstruct/model/element_cache.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/field_reader.h"

namespace molstruct {
namespace {

// Splitting stops at a line that would grow past this many characters.
constexpr std::size_t kMaxLineLength = 255;

// The counts are fields of 3 characters: no parse reads a line past the atom and bond lines of
// 999 atoms and 999 bonds.
constexpr std::size_t kReadableLines = 4 + 999 + 999;

bool IsBlank(std::wstring_view line) {
    return line.find_first_not_of(L' ') == std::wstring_view::npos;
}

// The lines of text that parsing looks at. The text is split at line feeds up to a line longer
// than kMaxLineLength, which is dropped with the rest of the text; a final line feed adds no
// empty line. Of these lines come the first kReadableLines and, when there are more, the last
// one of the rest that is not blank: only that one decides whether the text ends with an end
// line, and it lies after every line that the counts can announce. So a text of millions of
// lines takes no more room than a molfile.
std::vector<std::wstring_view> SplitLines(std::wstring_view text) {
    std::vector<std::wstring_view> lines;
    // Molfile lines are rarely shorter than this; the vector grows past a low guess.
    constexpr std::size_t kTypicalLineLength = 32;
    lines.reserve(std::min(text.size() / kTypicalLineLength + 4, kReadableLines + 1));
    std::wstring_view lastNonBlank;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t feed = text.find(L'\n', start);
        const std::size_t end = feed == std::wstring_view::npos ? text.size() : feed;
        if (end - start > kMaxLineLength) {
            break;
        }
        const std::wstring_view line = text.substr(start, end - start);
        if (lines.size() < kReadableLines) {
            lines.push_back(line);
        } else if (!IsBlank(line)) {
            lastNonBlank = line;
        }
        if (feed == std::wstring_view::npos) {
            break;
        }
        start = feed + 1;
    }
    if (!lastNonBlank.empty()) {
        lines.push_back(lastNonBlank);
    }
    return lines;
}

// True when the line, with its blanks removed, starts with "MEND" in any letter case.
bool IsEndLine(std::wstring_view line) {
    constexpr std::wstring_view kEnd = L"mend";
    std::size_t matched = 0;
    for (const wchar_t ch : line) {
        if (ch == L' ') {
            continue;
        }
        const wchar_t lower = ch >= L'A' && ch <= L'Z' ? static_cast<wchar_t>(ch + 32) : ch;
        if (lower != kEnd[matched]) {
            return false;
        }
        if (++matched == kEnd.size()) {
            return true;
        }
    }
    return false;
}

// The index of the end line, the last line that is not blank, or -1 when there are fewer than
// 4 lines or the last line that is not blank is no end line.
int EndLineIndex(const std::wstring_view* lines, int count) {
    if (count < 4) {
        return -1;
    }
    for (int i = count - 1; i >= 0; --i) {
        if (!IsBlank(lines[i])) {
            return IsEndLine(lines[i]) ? i : -1;
        }
    }
    return -1;
}

int CountField(std::wstring_view line, std::size_t first) {
    return line.size() <= first ? 0 : ReadFieldInt(line.substr(first, 3));
}

std::vector<std::wstring_view> ViewsOf(Array<CString>& lines) {
    std::vector<std::wstring_view> views;
    views.reserve(static_cast<std::size_t>(lines.GetSize()));
    for (const CString& line : lines) {
        views.push_back(line.View());
    }
    return views;
}

}  // namespace

void CMolecule::ParseLines(const CString& text) {
    m_molfileText = text;
    parseMolfileText();
}

void CMolecule::ParseLines(CString&& text) {
    m_molfileText = std::move(text);
    parseMolfileText();
}

void CMolecule::parseMolfileText() {
    m_file.assignText(m_molfileText.View());
    destroy();
    init();
    // The lines are views of m_file's copy, which stays while they are read.
    const std::vector<std::wstring_view> lines = SplitLines(m_file.Text());
    parseLineViews(lines.data(), static_cast<int>(lines.size()));
}

void CMolecule::ParseLines(Array<CString>& lines) {
    const std::vector<std::wstring_view> views = ViewsOf(lines);
    if (!parseLineViews(views.data(), static_cast<int>(views.size()))) {
        lines.RemoveAll();
    }
}

bool CMolecule::parseLineViews(const std::wstring_view* lines, int count) {
    const int endLine = EndLineIndex(lines, count);
    if (endLine < 0) {
        m_molfileText.Empty();
        return false;
    }
    const int numAtoms = CountField(lines[3], 0);
    const int numBonds = CountField(lines[3], 3);
    // Atom and bond lines that do not all lie before the end line make no molfile either.
    if (numAtoms > 0 && 4 + numAtoms + std::max(numBonds, 0) > endLine) {
        m_molfileText.Empty();
        return false;
    }
    destroy();
    // Default records, each a copy of one made now: the same as appending new ones, with the
    // locale's decimal point read once.
    const Atom newAtom;
    for (int i = 0; i < numAtoms; ++i) {
        m_atoms.Add(newAtom);
    }
    const Bond newBond;
    for (int i = 0; i < numBonds; ++i) {
        m_bonds.Add(newBond);
    }
    // A count of 0, or a negative one, is no molfile; the default bonds stay.
    if (numAtoms <= 0) {
        m_molfileText.Empty();
        return false;
    }
    ElementCache elements;
    for (int i = 0; i < numAtoms; ++i) {
        Atom& atom = m_atoms.GetAt(i);
        atom.parseFields(lines[4 + i], &elements);
        atom.SetUserNumber(i + 1);
    }
    // Both property lines are found in one pass; the text does not change while it is read.
    std::wstring_view chargeLine;
    std::wstring_view radicalLine;
    m_file.FindPropertyLines(chargeLine, radicalLine);
    const int numRadicals = CMolFile::EntryCount(radicalLine);
    for (int k = 1; k <= numRadicals; ++k) {
        int value = 0;
        const int number = CMolFile::EntryInfo(radicalLine, k, &value);
        if (number >= 1 && number <= numAtoms) {
            Atom& atom = m_atoms.GetAt(number - 1);
            atom.m_radical = value;
            atom.m_charge = 0;
        }
    }
    const int numCharged = CMolFile::EntryCount(chargeLine);
    for (int k = 1; k <= numCharged; ++k) {
        int value = 0;
        const int number = CMolFile::EntryInfo(chargeLine, k, &value);
        if (number >= 1 && number <= numAtoms) {
            m_atoms.GetAt(number - 1).m_charge = value;
        }
    }
    for (int i = 0; i < numBonds; ++i) {
        m_bonds.GetAt(i).parseFields(lines[numAtoms + 4 + i]);
    }
    CalcBounds();
    calcHydrogens();
    return true;
}

bool CMolecule::IsFileValid(Array<CString>& lines) {
    const std::vector<std::wstring_view> views = ViewsOf(lines);
    return isFileValid(views.data(), static_cast<int>(views.size()));
}

bool CMolecule::isFileValid(const std::wstring_view* lines, int count) {
    return EndLineIndex(lines, count) >= 0;
}

int CMolecule::ParseNumAtoms(const CString& line) {
    return CountField(line.View(), 0);
}

int CMolecule::ParseNumBonds(const CString& line) {
    return CountField(line.View(), 3);
}

void CMolecule::ParseCompressedString(const CString& text) {
    CompressedString compressed(text);
    compressed.Decompress();
    ParseLines(std::move(compressed.m_text));
}

CString CMolecule::GetCompressedMolfileString() {
    CompressedString compressed(m_molfileText);
    compressed.Compress();
    return compressed.m_text;
}

}  // namespace molstruct
