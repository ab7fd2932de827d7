#include "molstruct/model/v3000_reader.h"

#include <algorithm>
#include <string>
#include <utility>

#include "molstruct/model/column_field.h"
#include "molstruct/model/element_cache.h"

namespace molstruct {
namespace {

constexpr std::wstring_view kLineTag = L"M  V30";

bool IsSpace(wchar_t ch) {
    return ch == L' ' || (ch >= 9 && ch <= 13);
}

std::wstring_view TrimRight(std::wstring_view text) {
    while (!text.empty() && IsSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// The words of a statement. Blanks separate them, except inside double quotes and
// parentheses, so that a quoted type or a list of values stays one word.
class Words {
  public:
    explicit Words(std::wstring_view text) : m_rest(text) {}

    // The next word; an empty view after the last one.
    std::wstring_view Next() {
        std::size_t i = 0;
        while (i < m_rest.size() && IsSpace(m_rest[i])) {
            ++i;
        }
        const std::size_t start = i;
        int depth = 0;
        bool quoted = false;
        for (; i < m_rest.size(); ++i) {
            const wchar_t ch = m_rest[i];
            if (ch == L'"') {
                quoted = !quoted;
            } else if (!quoted && ch == L'(') {
                ++depth;
            } else if (!quoted && ch == L')' && depth > 0) {
                --depth;
            } else if (!quoted && depth == 0 && IsSpace(ch)) {
                break;
            }
        }
        const std::wstring_view word = m_rest.substr(start, i - start);
        m_rest.remove_prefix(i);
        return word;
    }

  private:
    std::wstring_view m_rest;
};

// A word without its enclosing double quotes.
std::wstring_view Unquoted(std::wstring_view word) {
    if (word.size() >= 2 && word.front() == L'"' && word.back() == L'"') {
        return word.substr(1, word.size() - 2);
    }
    return word;
}

int WordInt(std::wstring_view word) {
    return ReadFieldInt(word);
}

// True when the statement's first two words are first and second.
bool IsStatement(std::wstring_view statement, std::wstring_view first, std::wstring_view second) {
    // Entries start with a number: most statements fail on their first character.
    if (!statement.starts_with(first)) {
        return false;
    }
    Words words(statement);
    return words.Next() == first && words.Next() == second;
}

// The value of an option word KEY=value when its key is key.
bool OptionValue(std::wstring_view word, std::wstring_view key, int& value) {
    if (word.size() <= key.size() || word[key.size()] != L'=' || !word.starts_with(key)) {
        return false;
    }
    value = WordInt(word.substr(key.size() + 1));
    return true;
}

}  // namespace

// The statements of the connection table: the text of each "M  V30" line after its tag, a
// line that ends in "-" joined without it to the next one. Statements without words are
// passed over.
class V3000Statements {
  public:
    explicit V3000Statements(MolfileLines& lines) : m_lines(lines) {}

    // The next statement, valid until the next call; false at the end of the text or at a line
    // that is no "M  V30" line.
    bool Next(std::wstring_view& statement) {
        do {
            if (!nextStatement(statement)) {
                return false;
            }
        } while (statement.empty());
        return true;
    }

  private:
    bool nextContent(std::wstring_view& content) {
        std::wstring_view line;
        if (!m_lines.Next(line) || !line.starts_with(kLineTag) ||
            (line.size() > kLineTag.size() && line[kLineTag.size()] != L' ')) {
            return false;
        }
        content = TrimRight(line.substr(std::min(line.size(), kLineTag.size() + 1)));
        return true;
    }

    bool nextStatement(std::wstring_view& statement) {
        std::wstring_view content;
        if (!nextContent(content)) {
            return false;
        }
        if (!content.ends_with(L'-')) {
            statement = TrimRight(content);
            return true;
        }
        m_joined.assign(content.substr(0, content.size() - 1));
        while (true) {
            if (!nextContent(content)) {
                return false;
            }
            if (!content.ends_with(L'-')) {
                m_joined.append(content);
                break;
            }
            m_joined.append(content.substr(0, content.size() - 1));
        }
        statement = TrimRight(m_joined);
        return true;
    }

    MolfileLines& m_lines;
    std::wstring m_joined;
};

bool V3000Reader::Read(MolfileLines lines, const MolfileRecords& records) const {
    records.atoms.RemoveAll();
    records.bonds.RemoveAll();
    if (!readTable(lines, records.atoms, records.bonds)) {
        records.atoms.RemoveAll();
        records.bonds.RemoveAll();
        return false;
    }
    return true;
}

bool V3000Reader::readTable(MolfileLines& lines, List<Atom>& atoms, List<Bond>& bonds) {
    // The header and the counts line.
    std::wstring_view line;
    for (int i = 0; i < 4; ++i) {
        if (!lines.Next(line)) {
            return false;
        }
    }
    V3000Statements statements(lines);
    std::wstring_view statement;
    if (!statements.Next(statement) || !IsStatement(statement, L"BEGIN", L"CTAB") ||
        !statements.Next(statement)) {
        return false;
    }
    Words counts(statement);
    if (counts.Next() != L"COUNTS") {
        return false;
    }
    const int numAtoms = WordInt(counts.Next());
    const int numBonds = WordInt(counts.Next());
    if (numAtoms <= 0 || numBonds < 0) {
        return false;
    }
    std::vector<int> labels;
    bool atomsRead = false;
    bool bondsRead = false;
    while (true) {
        if (!statements.Next(statement)) {
            return false;
        }
        Words words(statement);
        const std::wstring_view first = words.Next();
        const std::wstring_view second = words.Next();
        if (first == L"END" && second == L"CTAB") {
            break;
        }
        if (first != L"BEGIN") {
            continue;
        }
        if (second == L"ATOM") {
            if (atomsRead || !readAtoms(statements, numAtoms, atoms, labels)) {
                return false;
            }
            atomsRead = true;
        } else if (second == L"BOND") {
            if (bondsRead || !readBonds(statements, numBonds, bonds)) {
                return false;
            }
            bondsRead = true;
        } else {
            // Another block: passed over up to its end.
            const std::wstring block(second);
            do {
                if (!statements.Next(statement)) {
                    return false;
                }
            } while (!IsStatement(statement, L"END", block));
        }
    }
    if (atoms.GetCount() != numAtoms || bonds.GetCount() != numBonds) {
        return false;
    }
    // The end line is the last line that is not blank.
    bool ended = false;
    while (lines.Next(line)) {
        if (!IsBlankLine(line)) {
            ended = IsEndLine(line);
        }
    }
    if (!ended) {
        return false;
    }
    numberBondAtoms(labels, bonds);
    return true;
}

bool V3000Reader::readAtoms(V3000Statements& statements, int count, List<Atom>& atoms,
                            std::vector<int>& labels) {
    const ElementCache elements;
    // Each atom is a copy of this one, with the locale's decimal point read once.
    Atom atom;
    std::wstring_view entry;
    while (statements.Next(entry)) {
        if (IsStatement(entry, L"END", L"ATOM")) {
            return true;
        }
        if (atoms.GetCount() == count) {
            return false;
        }
        labels.push_back(parseAtom(entry, atom, elements));
        atom.SetUserNumber(atoms.GetCount() + 1);
        atoms.Add(atom);
    }
    return false;
}

bool V3000Reader::readBonds(V3000Statements& statements, int count, List<Bond>& bonds) {
    std::wstring_view entry;
    while (statements.Next(entry)) {
        if (IsStatement(entry, L"END", L"BOND")) {
            return true;
        }
        if (bonds.GetCount() == count) {
            return false;
        }
        Bond bond;
        parseBond(entry, bond);
        bonds.Add(bond);
    }
    return false;
}

int V3000Reader::parseAtom(std::wstring_view entry, Atom& atom, const ElementCache& elements) {
    Words words(entry);
    const int label = WordInt(words.Next());
    atom.m_id = CString(Unquoted(words.Next()));
    atom.m_x = atom.aatofField(words.Next());
    atom.m_y = atom.aatofField(words.Next());
    atom.m_z = atom.aatofField(words.Next());
    words.Next();  // atom-atom mapping
    int charge = 0;
    int radical = 0;
    int valence = 0;
    int massNumber = 0;
    for (std::wstring_view word = words.Next(); !word.empty(); word = words.Next()) {
        if (!OptionValue(word, L"CHG", charge) && !OptionValue(word, L"RAD", radical) &&
            !OptionValue(word, L"VAL", valence)) {
            OptionValue(word, L"MASS", massNumber);
        }
    }
    constexpr int kNoValence = 15;
    atom.m_charge = charge;
    atom.m_radical = radical;
    atom.m_massNumber = std::max(massNumber, 0);
    atom.m_valence = valence == -1 ? kNoValence : valence;
    if (atom.m_valence == 0) {
        atom.m_valence = elements.GetValence(atom.m_id);
    }
    return label;
}

void V3000Reader::parseBond(std::wstring_view entry, Bond& bond) {
    Words words(entry);
    words.Next();  // index
    bond.m_order = WordInt(words.Next());
    bond.m_atom1 = WordInt(words.Next());
    bond.m_atom2 = WordInt(words.Next());
}

void V3000Reader::numberBondAtoms(const std::vector<int>& labels, List<Bond>& bonds) {
    // Labels are mostly the positions counted from 1; otherwise they are looked up in order,
    // the first atom of a repeated label answering for it.
    bool numbered = true;
    for (std::size_t i = 0; i < labels.size() && numbered; ++i) {
        numbered = labels[i] == static_cast<int>(i) + 1;
    }
    std::vector<std::pair<int, int>> byLabel;
    if (!numbered) {
        byLabel.reserve(labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            byLabel.emplace_back(labels[i], static_cast<int>(i) + 1);
        }
        std::stable_sort(byLabel.begin(), byLabel.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
    const int numAtoms = static_cast<int>(labels.size());
    // The 1-based position of the atom of a label; 0 when no atom has it.
    const auto position = [&](int label) {
        if (numbered) {
            return label >= 1 && label <= numAtoms ? label : 0;
        }
        const auto found = std::lower_bound(
            byLabel.begin(), byLabel.end(), label,
            [](const std::pair<int, int>& entry, int key) { return entry.first < key; });
        return found != byLabel.end() && found->first == label ? found->second : 0;
    };
    for (int i = 0; i < bonds.GetCount(); ++i) {
        Bond& bond = bonds.GetAt(i);
        bond.m_atom1 = position(bond.m_atom1);
        bond.m_atom2 = position(bond.m_atom2);
    }
}

}  // namespace molstruct
