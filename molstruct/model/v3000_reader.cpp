/*
 * Fills the caller's atom and bond lists from V3000 text, or leaves both empty. Text lines pass
 * through one shared cursor: the header is skipped on it, the statement reader advances it through
 * the table, and the lines left after "END CTAB" are then taken from it directly, so these steps
 * cannot change places. Bonds first carry the atom labels of the file; these become 1-based
 * positions in a last step, after the counts and the end line have been accepted.
 */
#include "molstruct/model/v3000_reader.h"

#include <algorithm>
#include <string>
#include <utility>

#include "molstruct/model/column_field.h"
#include "molstruct/model/element_cache.h"
#include "molstruct/model/v3000_statements.h"

namespace molstruct {

bool V3000Reader::Read(MolfileLines lines, const MolfileRecords& records) const {
    records.atoms.RemoveAll();
    records.bonds.RemoveAll();
    // The lists must be empty here, because readTable appends to them and compares their full size
    // with the announced counts. A failure can come late, for example at a missing end line, when
    // entries have already been added, hence the second clearing.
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
    // Holds a reference to lines, not a cursor of its own, so after "END CTAB" the loop over lines
    // below goes on with the very next line.
    V3000Statements statements(lines);
    std::wstring_view statement;
    if (!statements.Next(statement) || !IsStatement(statement, L"BEGIN", L"CTAB") ||
        !statements.Next(statement)) {
        return false;
    }
    V3000Words counts(statement);
    if (counts.Next() != L"COUNTS") {
        return false;
    }
    const int numAtoms = WordInt(counts.Next());
    const int numBonds = WordInt(counts.Next());
    // Zero bonds are accepted, and a table that announces none needs no BOND block: the final
    // comparison is then 0 with 0.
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
        V3000Words words(statement);
        const std::wstring_view first = words.Next();
        const std::wstring_view second = words.Next();
        if (first == L"END" && second == L"CTAB") {
            break;
        }
        if (first != L"BEGIN") {
            continue;
        }
        if (second == L"ATOM") {
            // A second ATOM block fails the whole read. ATOM and BOND may come in either order,
            // since bond labels are resolved only after both.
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
    // Too many entries are refused while a block is read; too few, or a block that is absent, show
    // only here.
    if (atoms.GetCount() != numAtoms || bonds.GetCount() != numBonds) {
        return false;
    }
    // The end line is the last line that is not blank.
    bool ended = false;
    // Runs to the end of the text because each later line that is not blank overrides the result:
    // an end line followed by blank lines passes, one followed by other text does not.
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

// Keeps labels and atoms in step: labels[i] is the file's label of the atom at index i, which
// numberBondAtoms relies on. Only the "END ATOM" statement gives success; running out of
// statements or meeting one entry more than count fails.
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
        // The shared atom carries nothing over from the entry before, as parseAtom assigns each of
        // its fields anew, with or without options in the entry.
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
    V3000Words words(entry);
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
    // An empty word marks the end of the entry. A word is tried against one key after another
    // until one matches; unknown keys change nothing, and of a repeated key the last value stays.
    for (std::wstring_view word = words.Next(); !word.empty(); word = words.Next()) {
        if (!OptionValue(word, L"CHG", charge) && !OptionValue(word, L"RAD", radical) &&
            !OptionValue(word, L"VAL", valence)) {
            OptionValue(word, L"MASS", massNumber);
        }
    }
    constexpr int kNoValence = 15;
    constexpr int kMaxValence = 14;
    atom.m_charge = charge;
    atom.m_radical = radical;
    atom.m_massNumber = std::max(massNumber, 0);
    atom.m_massDifference = 0;
    // Two fields come from VAL. VAL=4 gives 4 in both; VAL=-1 gives a written valence of 0 and a
    // valence of 15; without VAL the written valence is -1 and the valence is looked up by m_id,
    // which must be set by then.
    atom.m_writtenValence =
        valence == -1 ? 0 : (valence >= 1 && valence <= kMaxValence ? valence : -1);
    atom.m_valence = valence == -1 ? kNoValence : valence;
    if (atom.m_valence == 0) {
        atom.m_valence = elements.GetValence(atom.m_id);
    }
    return label;
}

void V3000Reader::parseBond(std::wstring_view entry, Bond& bond) {
    V3000Words words(entry);
    words.Next();  // index
    bond.m_order = WordInt(words.Next());
    // Both ends are still labels here, until numberBondAtoms replaces them.
    bond.m_atom1 = WordInt(words.Next());
    bond.m_atom2 = WordInt(words.Next());
    int configuration = 0;
    for (std::wstring_view word = words.Next(); !word.empty(); word = words.Next()) {
        OptionValue(word, L"CFG", configuration);
    }
    bond.m_stereo = StereoMarkOf(configuration, bond.m_order, kV3000StereoCodes);
}

// Labels 10, 20, 10 sort to the pairs (10,1), (10,3), (20,2), so a bond's 10 becomes 1, its 20
// becomes 2 and an unknown 30 becomes 0. Such a bond is kept, with 0 as its end.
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
        // The sort must be stable: equal labels stay in file order, and lower_bound then finds the
        // first of them.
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
