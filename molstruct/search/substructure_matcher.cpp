/*
 * Finds where a SMARTS pattern occurs in a molecule by backtracking: pattern atoms are placed one
 * after another on distinct molecule atoms, and a placement is undone when the rest cannot follow.
 * FindAll builds a PatternSearch, whose constructor fixes the placing order, and then Run, Extend
 * and Place call each other down to the visitor, which collects the matches. Recursive atoms are
 * answered by further PatternSearch objects, one per inner pattern, kept with their answers in a
 * RecursionCache. That cache belongs to one FindAll call, because its answers hold for a single
 * molecule.
 */
#include "molstruct/search/substructure_matcher.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>

#include "molstruct/search/smarts_parser.h"

namespace molstruct {
namespace {

// Declared ahead because the cache owns searches while each search refers back to the cache.
class PatternSearch;

// The answers of recursive atoms per molecule atom, shared by all patterns of one search.
struct RecursionCache {
    struct Entry {
        // Null until the inner pattern is first asked about; RecursiveHolds then creates the
        // search and sizes answers.
        std::unique_ptr<PatternSearch> search;
        std::vector<signed char> answers;  // -1 not yet asked
    };
    // Keyed by the address of the inner pattern, so the outer pattern must stay in place while the
    // cache lives. A std::map keeps references to its entries valid on insertion, which
    // RecursiveHolds needs when nested patterns add entries during its search.
    std::map<const SmartsPattern*, Entry> entries;
};

bool BondMatches(BondTest test, const ViewBond& bond) {
    switch (test) {
        case BondTest::kDefault:
            return bond.kind == BondKind::kSingle || bond.kind == BondKind::kAromatic;
        case BondTest::kSingle:
            return bond.kind == BondKind::kSingle;
        case BondTest::kDouble:
            return bond.kind == BondKind::kDouble;
        case BondTest::kTriple:
            return bond.kind == BondKind::kTriple;
        case BondTest::kAromatic:
            return bond.kind == BondKind::kAromatic;
        case BondTest::kAny:
            return true;
        case BondTest::kRing:
            return bond.inRing;
    }
    return false;
}

// A count test: value < 0 asks for at least one.
bool CountMatches(int count, int value) {
    // With value -1 a count of 2 passes and 0 fails; with value 0 just a count of 0 passes.
    return value < 0 ? count > 0 : count == value;
}

bool AtomMatches(AtomTest test, int value, const ViewAtom& atom) {
    switch (test) {
        case AtomTest::kTrue:
            return true;
        case AtomTest::kAromatic:
            return atom.aromatic;
        case AtomTest::kAliphatic:
            return !atom.aromatic;
        case AtomTest::kAtomicNumber:
            return atom.atomicNumber == value;
        case AtomTest::kAromaticElement:
            return atom.aromatic && atom.atomicNumber == value;
        case AtomTest::kAliphaticElement:
            return !atom.aromatic && atom.atomicNumber == value;
        case AtomTest::kIsotope:
            return atom.massNumber == value;
        case AtomTest::kCharge:
            // Compared directly and not through CountMatches, since a negative value here is a
            // real charge: -1 must not mean "at least one".
            return atom.charge == value;
        case AtomTest::kTotalHydrogens:
            return atom.totalHydrogens == value;
        case AtomTest::kImplicitHydrogens:
            return CountMatches(atom.implicitHydrogens, value);
        case AtomTest::kDegree:
            return atom.degree == value;
        case AtomTest::kConnections:
            // Three bonded atoms and one implicit hydrogen give 4, so X4 holds.
            return atom.degree + atom.implicitHydrogens == value;
        case AtomTest::kValence:
            return atom.valence == value;
        case AtomTest::kRingCount:
            return CountMatches(atom.ringCount, value);
        case AtomTest::kSmallestRing:
            return CountMatches(atom.smallestRing, value);
        case AtomTest::kRingBonds:
            return CountMatches(atom.ringBonds, value);
        case AtomTest::kRecursive:
            return false;  // answered by the search, which holds the cache
    }
    return false;
}

// The value of an expression's node; leaf(test, value) answers the primitives.
template <class Test, class Leaf>
bool Evaluate(const Expression<Test>& expression, int index, const Leaf& leaf) {
    const auto& node = expression.nodes[static_cast<std::size_t>(index)];
    switch (node.op) {
        case ExpressionOp::kLeaf:
            return leaf(node.test, node.value);
        case ExpressionOp::kNot:
            return !Evaluate(expression, node.children.front(), leaf);
        case ExpressionOp::kAnd:
            // Children are tried in order and the first false one ends the test, so a costly
            // recursive child placed later may never be searched. With no children the result is
            // true; for kOr below it is false.
            return std::all_of(node.children.begin(), node.children.end(),
                               [&](int child) { return Evaluate(expression, child, leaf); });
        case ExpressionOp::kOr:
            return std::any_of(node.children.begin(), node.children.end(),
                               [&](int child) { return Evaluate(expression, child, leaf); });
    }
    return false;
}

template <class Test, class Leaf>
bool EvaluateRoot(const Expression<Test>& expression, const Leaf& leaf) {
    // The root is the last node, not the first. An expression without nodes holds for nothing.
    return !expression.nodes.empty() &&
           Evaluate(expression, static_cast<int>(expression.nodes.size()) - 1, leaf);
}

// One pattern against one molecule: the order of the pattern's atoms and the answers of its atom
// expressions, kept for every search of the pattern in the molecule.
class PatternSearch {
  public:
    // visitor(mapping) returns true to stop the search.
    using Visitor = std::function<bool(const AtomMatch&)>;

    // The reference members mean that pattern, molecule and cache must outlive the search. Order
    // comes last because it may call Compatible, which needs the table already filled with -1.
    PatternSearch(const SmartsPattern& pattern, const MoleculeView& molecule, RecursionCache& cache,
                  bool anchored)
        : m_pattern(pattern),
          m_molecule(molecule),
          m_cache(cache),
          m_atomCount(static_cast<int>(pattern.atoms.size())),
          m_compatible(pattern.atoms.size() * static_cast<std::size_t>(molecule.AtomCount()), -1),
          m_neighbours(pattern.atoms.size()) {
        for (std::size_t b = 0; b < pattern.bonds.size(); ++b) {
            const PatternBond& bond = pattern.bonds[b];
            // Each bond is listed at both of its ends, so ParentOf finds it whichever atom is
            // placed first.
            m_neighbours[static_cast<std::size_t>(bond.atom1)].push_back(
                {bond.atom2, static_cast<int>(b)});
            m_neighbours[static_cast<std::size_t>(bond.atom2)].push_back(
                {bond.atom1, static_cast<int>(b)});
        }
        Order(anchored);
    }

    // All matches; with anchor >= 0 only those that put the first pattern atom on it.
    void Run(int anchor, const Visitor& visitor) {
        // Pattern atoms need distinct molecule atoms, so a larger pattern cannot fit. An empty
        // pattern reports no match instead of one empty mapping.
        if (m_atomCount == 0 || m_atomCount > m_molecule.AtomCount() || m_impossible) {
            return;
        }
        m_anchor = anchor;
        m_mapping.assign(static_cast<std::size_t>(m_atomCount), -1);
        m_used.assign(static_cast<std::size_t>(m_molecule.AtomCount()), false);
        // Just the address is kept, so the visitor must live until Run returns.
        m_visitor = &visitor;
        Extend(0);
    }

  private:
    struct Neighbour {
        int atom;
        int bond;
    };

    // Evaluates an atom expression at most once per pair of atoms. The table has one row per
    // pattern atom: with 10 molecule atoms, pattern atom 2 on atom 3 uses slot 2 * 10 + 3 = 23.
    bool Compatible(int patternAtom, int atom) {
        signed char& known = m_compatible[static_cast<std::size_t>(patternAtom) *
                                              static_cast<std::size_t>(m_molecule.AtomCount()) +
                                          static_cast<std::size_t>(atom)];
        if (known < 0) {
            known = AtomExpressionHolds(
                        m_pattern.atoms[static_cast<std::size_t>(patternAtom)].expression, atom)
                        ? 1
                        : 0;
        }
        return known == 1;
    }

    bool AtomExpressionHolds(const AtomExpression& expression, int atom) {
        const ViewAtom& view = m_molecule.AtomAt(atom);
        return EvaluateRoot(expression, [&](AtomTest test, int value) {
            // Caught before AtomMatches, which sees a single atom and would answer false.
            if (test == AtomTest::kRecursive) {
                return RecursiveHolds(value, atom);
            }
            return AtomMatches(test, value, view);
        });
    }

    // Runs the inner pattern with its first atom fixed on the given atom and remembers the result.
    // The inner search has its own m_used, so it may pass through atoms that the outer match
    // already occupies.
    bool RecursiveHolds(int index, int atom) {
        const SmartsPattern& inner = m_pattern.recursive[static_cast<std::size_t>(index)];
        RecursionCache::Entry& entry = m_cache.entries[&inner];
        if (!entry.search) {
            // Anchored, so construction evaluates no atoms; the work waits until an atom is asked
            // about.
            entry.search = std::make_unique<PatternSearch>(inner, m_molecule, m_cache, true);
            entry.answers.assign(static_cast<std::size_t>(m_molecule.AtomCount()), -1);
        }
        signed char& answer = entry.answers[static_cast<std::size_t>(atom)];
        if (answer < 0) {
            bool found = false;
            // The assignment also returns true, which stops the search at the first match, as
            // existence is all that counts.
            entry.search->Run(atom, [&](const AtomMatch&) { return found = true; });
            answer = found ? 1 : 0;
        }
        return answer == 1;
    }

    bool BondHolds(int patternBond, int bond) const {
        const ViewBond& view = m_molecule.Bonds()[static_cast<std::size_t>(bond)];
        return EvaluateRoot(m_pattern.bonds[static_cast<std::size_t>(patternBond)].expression,
                            [&](BondTest test, int) { return BondMatches(test, view); });
    }

    // Without an anchor, each component starts at its atom with the fewest candidates; then
    // come the neighbours of placed atoms, fewest candidates first.
    void Order(bool anchored) {
        // Stays all zero in an anchored search, where ties then go to the lower atom index.
        std::vector<int> candidates(static_cast<std::size_t>(m_atomCount), 0);
        if (!anchored) {
            for (int p = 0; p < m_atomCount; ++p) {
                for (int a = 0; a < m_molecule.AtomCount(); ++a) {
                    candidates[static_cast<std::size_t>(p)] += Compatible(p, a) ? 1 : 0;
                }
                // One pattern atom without candidates rules out the whole match, and Run returns
                // at once.
                m_impossible = m_impossible || candidates[static_cast<std::size_t>(p)] == 0;
            }
        }
        std::vector<bool> placed(static_cast<std::size_t>(m_atomCount), false);
        m_parent.assign(static_cast<std::size_t>(m_atomCount), Neighbour{-1, -1});
        while (static_cast<int>(m_order.size()) < m_atomCount) {
            int best = -1;
            bool bestAttached = false;
            for (int p = 0; p < m_atomCount; ++p) {
                if (placed[static_cast<std::size_t>(p)]) {
                    continue;
                }
                const bool attached = ParentOf(p, placed).atom >= 0;
                // An attached atom beats an unattached one whatever the counts, so a component is
                // finished before the next begins. For a chain 0-1-2 with 5, 2 and 3 candidates
                // the order is 1, 2, 0: atom 1 has the fewest, then 2 and 0 are both attached and
                // 3 < 5.
                if (best < 0 || (attached && !bestAttached) ||
                    (attached == bestAttached && candidates[static_cast<std::size_t>(p)] <
                                                     candidates[static_cast<std::size_t>(best)])) {
                    best = p;
                    bestAttached = attached;
                }
                if (anchored && m_order.empty()) {
                    break;  // the anchored atom comes first
                }
            }
            // Must be found before best itself is marked as placed. A parent of -1 marks the start
            // of a component.
            m_parent[static_cast<std::size_t>(best)] = ParentOf(best, placed);
            placed[static_cast<std::size_t>(best)] = true;
            m_order.push_back(best);
        }
    }

    Neighbour ParentOf(int patternAtom, const std::vector<bool>& placed) const {
        for (const Neighbour& neighbour : m_neighbours[static_cast<std::size_t>(patternAtom)]) {
            if (placed[static_cast<std::size_t>(neighbour.atom)]) {
                return neighbour;
            }
        }
        return Neighbour{-1, -1};
    }

    // Places the pattern atom at this depth and, through Place, those after it. True means that
    // the visitor asked to stop, not that a match was found; false lets the callers try further
    // atoms.
    bool Extend(std::size_t depth) {
        if (depth == m_order.size()) {
            return (*m_visitor)(m_mapping);
        }
        const int p = m_order[depth];
        const Neighbour parent = m_parent[static_cast<std::size_t>(p)];
        if (parent.atom >= 0) {
            const int from = m_mapping[static_cast<std::size_t>(parent.atom)];
            // Candidates come from the molecule atoms bonded to the parent's atom, which is far
            // fewer than trying the whole molecule.
            for (const ViewNeighbour& next : m_molecule.Neighbours(from)) {
                if (BondHolds(parent.bond, next.bond) && Place(p, next.atom, depth)) {
                    return true;
                }
            }
            return false;
        }
        // Relies on Order having put pattern atom 0 first. Later components are still tried on all
        // atoms below.
        if (depth == 0 && m_anchor >= 0) {
            return Place(p, m_anchor, depth);
        }
        for (int a = 0; a < m_molecule.AtomCount(); ++a) {
            if (Place(p, a, depth)) {
                return true;
            }
        }
        return false;
    }

    // Puts the pattern atom on the molecule atom when it fits, and searches on from there.
    bool Place(int patternAtom, int atom, std::size_t depth) {
        // The cheap test for a used atom comes first, then the cached one, then the bonds.
        if (m_used[static_cast<std::size_t>(atom)] || !Compatible(patternAtom, atom) ||
            !BondsToPlacedHold(patternAtom, atom)) {
            return false;
        }
        m_mapping[static_cast<std::size_t>(patternAtom)] = atom;
        m_used[static_cast<std::size_t>(atom)] = true;
        const bool stop = Extend(depth + 1);
        // Undone even when stopping. A leftover mapping would make BondsToPlacedHold test bonds to
        // an atom no longer placed. The visitor therefore has to copy a mapping it wants to keep.
        m_used[static_cast<std::size_t>(atom)] = false;
        m_mapping[static_cast<std::size_t>(patternAtom)] = -1;
        return stop;
    }

    // Checks the bonds to all placed neighbours, not just the parent, which is what makes ring
    // closures hold. In a three-membered ring the third atom has two placed neighbours, and both
    // bonds must exist and fit.
    bool BondsToPlacedHold(int patternAtom, int atom) const {
        for (const Neighbour& neighbour : m_neighbours[static_cast<std::size_t>(patternAtom)]) {
            const int other = m_mapping[static_cast<std::size_t>(neighbour.atom)];
            if (other < 0) {
                continue;
            }
            const int bond = m_molecule.BondBetween(atom, other);
            if (bond < 0 || !BondHolds(neighbour.bond, bond)) {
                return false;
            }
        }
        return true;
    }

    const SmartsPattern& m_pattern;
    const MoleculeView& m_molecule;
    RecursionCache& m_cache;
    const int m_atomCount;
    std::vector<signed char> m_compatible;  // per pattern atom and molecule atom, -1 not yet known
    std::vector<std::vector<Neighbour>> m_neighbours;
    std::vector<int> m_order;
    std::vector<Neighbour> m_parent;
    bool m_impossible = false;
    int m_anchor = -1;
    // Indexed by pattern atom, holding the molecule atom or -1 while unplaced.
    AtomMatch m_mapping;
    std::vector<bool> m_used;
    const Visitor* m_visitor = nullptr;
};

}  // namespace

// Bond ends and recursive indices in the pattern are used directly as vector indices, so they must
// lie within it.
SubstructureMatcher::SubstructureMatcher(SmartsPattern pattern) : m_pattern(std::move(pattern)) {}

// A SmartsSyntaxError from the parser passes on to the caller, and no matcher is created.
SubstructureMatcher::SubstructureMatcher(std::string_view smarts)
    : m_pattern(ParseSmarts(smarts)) {}

bool SubstructureMatcher::HasMatch(const MoleculeView& molecule) const {
    return FindFirst(molecule).has_value();
}

std::optional<AtomMatch> SubstructureMatcher::FindFirst(const MoleculeView& molecule) const {
    // With a limit of one there is nothing to compare for duplicates, so the set of seen atoms is
    // not needed.
    std::vector<AtomMatch> matches = FindAll(molecule, MatchOptions{false, 1});
    if (matches.empty()) {
        return std::nullopt;
    }
    return std::move(matches.front());
}

std::vector<AtomMatch> SubstructureMatcher::FindAll(const MoleculeView& molecule,
                                                    MatchOptions options) const {
    std::vector<AtomMatch> matches;
    // Needed because the visitor checks the limit after adding a match, so a limit of 0 would
    // still yield one.
    if (options.limit == 0) {
        return matches;
    }
    // Declared before the search that refers to it, and so destroyed after it.
    RecursionCache cache;
    PatternSearch search(m_pattern, molecule, cache, false);
    std::set<std::vector<int>> seen;
    search.Run(-1, [&](const AtomMatch& match) {
        // Matches on the same set of atoms count as one, and the first found is kept. For CC on
        // two bonded carbons the mappings are 0,1 and 1,0; both sort to 0,1, so the second is
        // dropped. Returning false continues the search, and dropped matches do not count towards
        // the limit.
        if (options.unique) {
            std::vector<int> atoms = match;
            std::sort(atoms.begin(), atoms.end());
            if (!seen.insert(std::move(atoms)).second) {
                return false;
            }
        }
        matches.push_back(match);
        return matches.size() >= options.limit;
    });
    return matches;
}

}  // namespace molstruct
