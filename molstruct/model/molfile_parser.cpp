#include <string_view>

#include "molstruct/model/compressed_string.h"
#include "molstruct/model/molecule.h"
#include "molstruct/platform/field_reader.h"

namespace molstruct {
namespace {

// Splitting stops at a line that would grow past this many characters.
constexpr std::size_t kMaxLineLength = 255;

// Adds the lines of text, split at line feeds, until a line longer than kMaxLineLength; that
// line and the rest of the text are dropped. A final line feed adds no empty line.
void SplitLines(std::wstring_view text, Array<CString>& lines) {
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t feed = text.find(L'\n', start);
        const std::size_t end = feed == std::wstring_view::npos ? text.size() : feed;
        if (end - start > kMaxLineLength) {
            return;
        }
        lines.Add(CString());
        lines[lines.GetSize() - 1] = CString(text.substr(start, end - start));
        if (feed == std::wstring_view::npos) {
            return;
        }
        start = feed + 1;
    }
}

int CountLines(std::wstring_view text) {
    int count = 1;
    for (const wchar_t ch : text) {
        count += ch == L'\n' ? 1 : 0;
    }
    return count;
}

// True when the line, with its blanks removed, starts with "MEND" in any letter case. Sets
// blank when the line holds nothing but blanks.
bool IsEndLine(std::wstring_view line, bool& blank) {
    constexpr std::wstring_view kEnd = L"mend";
    std::size_t matched = 0;
    blank = true;
    for (const wchar_t ch : line) {
        if (ch == L' ') {
            continue;
        }
        blank = false;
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

}  // namespace

void CMolecule::ParseLines(const CString& text) {
    m_molfileText = text;
    m_file.SetBuffer(text);
    destroy();
    init();
    Array<CString> lines;
    lines.Grow(CountLines(text.View()));
    SplitLines(text.View(), lines);
    ParseLines(lines);
}

void CMolecule::ParseLines(Array<CString>& lines) {
    if (lines.GetSize() < 3 || !IsFileValid(lines)) {
        m_molfileText.Empty();
        lines.RemoveAll();
        return;
    }
    destroy();
    const int numAtoms = ParseNumAtoms(lines[3]);
    const int numBonds = ParseNumBonds(lines[3]);
    for (int i = 0; i < numAtoms; ++i) {
        m_atoms.AddNew();
    }
    for (int i = 0; i < numBonds; ++i) {
        m_bonds.AddNew();
    }
    // A count of 0, or a negative one, is no molfile; the default bonds stay.
    if (numAtoms <= 0) {
        m_molfileText.Empty();
        lines.RemoveAll();
        return;
    }
    for (int i = 0; i < numAtoms; ++i) {
        Atom& atom = m_atoms.GetAt(i);
        atom.Parse(lines[4 + i]);
        atom.SetUserNumber(i + 1);
    }
    const int numRadicals = m_file.GetNumRadicals();
    for (int k = 1; k <= numRadicals; ++k) {
        int value = 0;
        const int number = m_file.GetMRADInfo(k, &value);
        if (number >= 1 && number <= numAtoms) {
            Atom& atom = m_atoms.GetAt(number - 1);
            atom.m_radical = value;
            atom.m_charge = 0;
        }
    }
    const int numCharged = m_file.GetNumChargedAtoms();
    for (int k = 1; k <= numCharged; ++k) {
        int value = 0;
        const int number = m_file.GetMCHGInfo(k, &value);
        if (number >= 1 && number <= numAtoms) {
            m_atoms.GetAt(number - 1).m_charge = value;
        }
    }
    for (int i = 0; i < numBonds; ++i) {
        m_bonds.GetAt(i).Parse(lines[numAtoms + 4 + i]);
    }
    CalcBounds();
    calcHydrogens();
}

bool CMolecule::IsFileValid(Array<CString>& lines) {
    if (lines.GetSize() < 4) {
        return false;
    }
    for (int i = lines.GetSize() - 1; i >= 0; --i) {
        bool blank = true;
        if (IsEndLine(lines[i].View(), blank)) {
            return true;
        }
        if (!blank) {
            return false;
        }
    }
    return false;
}

int CMolecule::ParseNumAtoms(const CString& line) {
    return line.IsEmpty() ? 0 : ReadInt(line.View().substr(0, 3));
}

int CMolecule::ParseNumBonds(const CString& line) {
    return line.IsEmpty() ? 0 : ReadInt(line.View().substr(std::min(3, line.GetLength()), 3));
}

void CMolecule::ParseCompressedString(const CString& text) {
    CompressedString compressed(text);
    compressed.Decompress();
    m_molfileText = compressed.m_text;
    ParseLines(compressed.m_text);
}

CString CMolecule::GetCompressedMolfileString() {
    CompressedString compressed(m_molfileText);
    compressed.Compress();
    return compressed.m_text;
}

}  // namespace molstruct
