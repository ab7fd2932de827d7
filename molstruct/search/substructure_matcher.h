#pragma once
// Finds where a SMARTS pattern lies in a molecule: backtracking over the pattern's atoms in an
// order that starts at the atom with the fewest candidates and then follows the pattern's bonds,
// so that each new atom is looked for among the neighbours of one already placed.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "molstruct/platform/export.h"
#include "molstruct/search/molecule_view.h"
#include "molstruct/search/smarts_pattern.h"

namespace molstruct {

// The molecule atom (0-based) of each pattern atom, in pattern order.
using AtomMatch = std::vector<int>;

// The steps (a pattern atom tried on a molecule atom) one search may take: about a second of
// work, far beyond any pattern of a few dozen atoms on a drug-size molecule, and the end of a
// search that would otherwise take exponential time.
inline constexpr std::int64_t kDefaultMatchBudget = 50'000'000;

struct MatchOptions {
    // Matches on the same set of atoms count once (the first found stands for them).
    bool unique = true;
    std::size_t limit = std::numeric_limits<std::size_t>::max();
    std::int64_t budget = kDefaultMatchBudget;
};

// A search that took every step of its budget: its answer is unknown.
class MOLSTRUCT_API MatchBudgetExceeded : public std::runtime_error {
  public:
    explicit MatchBudgetExceeded(std::int64_t budget);
};

class MOLSTRUCT_API SubstructureMatcher {
  public:
    explicit SubstructureMatcher(SmartsPattern pattern);
    // Throws SmartsSyntaxError.
    explicit SubstructureMatcher(std::string_view smarts);

    // Each throws MatchBudgetExceeded when the search takes more steps than its budget.
    bool HasMatch(const MoleculeView& molecule, std::int64_t budget = kDefaultMatchBudget) const;
    std::optional<AtomMatch> FindFirst(const MoleculeView& molecule,
                                       std::int64_t budget = kDefaultMatchBudget) const;
    std::vector<AtomMatch> FindAll(const MoleculeView& molecule, MatchOptions options = {}) const;

    const SmartsPattern& Pattern() const { return m_pattern; }

  private:
    SmartsPattern m_pattern;
};

}  // namespace molstruct
