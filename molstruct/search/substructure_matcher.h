#pragma once
// Finds where a SMARTS pattern lies in a molecule: backtracking over the pattern's atoms in an
// order that starts at the atom with the fewest candidates and then follows the pattern's bonds,
// so that each new atom is looked for among the neighbours of one already placed.
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

#include "molstruct/platform/export.h"
#include "molstruct/search/molecule_view.h"
#include "molstruct/search/smarts_pattern.h"

namespace molstruct {

// The molecule atom (0-based) of each pattern atom, in pattern order.
using AtomMatch = std::vector<int>;

struct MatchOptions {
    // Matches on the same set of atoms count once (the first found stands for them).
    bool unique = true;
    std::size_t limit = std::numeric_limits<std::size_t>::max();
};

class MOLSTRUCT_API SubstructureMatcher {
  public:
    explicit SubstructureMatcher(SmartsPattern pattern);
    // Throws SmartsSyntaxError.
    explicit SubstructureMatcher(std::string_view smarts);

    bool HasMatch(const MoleculeView& molecule) const;
    std::optional<AtomMatch> FindFirst(const MoleculeView& molecule) const;
    std::vector<AtomMatch> FindAll(const MoleculeView& molecule, MatchOptions options = {}) const;

    const SmartsPattern& Pattern() const { return m_pattern; }

  private:
    SmartsPattern m_pattern;
};

}  // namespace molstruct
