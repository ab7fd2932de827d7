#pragma once

// What the V2000 and V3000 validations share: the problem list, field tests and the bond
// checks.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "molstruct/model/key_set.h"
#include "molstruct/model/molfile_validation.h"

namespace molstruct {

class ProblemLog {
  public:
    void Error(int line, int column, const std::wstring& text) {
        add(MolfileProblem::Severity::kError, line, column, text);
    }
    void Warning(int line, int column, const std::wstring& text) {
        add(MolfileProblem::Severity::kWarning, line, column, text);
    }
    // The problems by line and column, in the order found within one place.
    std::vector<MolfileProblem> Take();

  private:
    void add(MolfileProblem::Severity severity, int line, int column, const std::wstring& text);

    std::vector<MolfileProblem> m_problems;
};

// A field as text for a message: in double quotes, blanks kept.
std::wstring Quoted(std::wstring_view field);

// Blanks, an optional sign and at least one digit, then blanks only.
bool IsIntegerText(std::wstring_view field);
// Blanks, an optional sign, digits with at most one "." (at least one digit), an optional
// exponent, then blanks only.
bool IsDecimalText(std::wstring_view field);
bool IsBlankText(std::wstring_view field);

// True when the symbol names an element or an atom type the molfile format defines for
// queries, groups and isotopes (R#, A, Q, *, L, LP, D, T, ...).
bool IsKnownAtomSymbol(std::wstring_view symbol);

// The checks of one bond's atoms: each an atom of the molecule, two different ones, and a
// pair not bonded before.
class BondChecks {
  public:
    // Bonds name the atoms by the numbers 1 to atomCount; bondCount bonds are expected.
    BondChecks(int atomCount, int bondCount);
    // Bonds name the atoms by labels, which must outlive this object.
    BondChecks(const KeySet& labels, int bondCount);

    // A bond of atom1 and atom2, named in columns column1 and column2 of the line (0 when
    // unknown).
    void Check(int atom1, int atom2, int line, int column1, int column2, ProblemLog& log);

  private:
    bool hasAtom(int atom) const;
    bool checkAtom(int atom, int line, int column, ProblemLog& log) const;

    int m_atomCount = 0;
    const KeySet* m_labels = nullptr;  // null when the atoms are 1 to m_atomCount
    KeySet m_pairs;
};

// The key of an atom label in a KeySet.
inline std::uint64_t LabelKey(int label) {
    return static_cast<std::uint32_t>(label);
}

void ValidateV2000(const std::vector<std::wstring_view>& lines, ProblemLog& log);
void ValidateV3000(const std::vector<std::wstring_view>& lines, ProblemLog& log);

}  // namespace molstruct
