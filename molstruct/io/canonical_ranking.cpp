#include "molstruct/io/canonical_ranking.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <numeric>
#include <span>
#include <utility>

#include "molstruct/io/chirality_order.h"
#include "molstruct/model/element_symbols.h"

namespace molstruct::io {

namespace {

// Classes as ranks: every atom gets the number of atoms whose key sorts before its own.
template <typename Key>
std::vector<int> RanksOfKeys(const std::vector<Key>& keys) {
    std::vector<int> order(keys.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](int a, int b) { return keys[a] < keys[b]; });
    std::vector<int> ranks(keys.size(), 0);
    for (std::size_t i = 1; i < order.size(); ++i) {
        ranks[order[i]] =
            keys[order[i]] == keys[order[i - 1]] ? ranks[order[i - 1]] : static_cast<int>(i);
    }
    return ranks;
}

// Splits classes by their neighbours' classes. Ranks always count the atoms of lower classes,
// so a class keeps its place and only its own members are sorted, each by its neighbours as
// (bond code, class) pairs in ascending order, compared lexicographically.
class Refiner {
  public:
    Refiner(const TableGraph& graph, std::vector<int> bondCodes)
        : m_graph(graph),
          m_bondCodes(std::move(bondCodes)),
          m_keyStart(static_cast<std::size_t>(graph.atomCount()) + 1, 0) {
        for (int atom = 0; atom < graph.atomCount(); ++atom) {
            m_keyStart[atom + 1] = m_keyStart[atom] + graph.degree(atom);
        }
        m_keys.resize(static_cast<std::size_t>(m_keyStart.back()));
    }

    // Splits classes until none splits.
    std::vector<int> Refine(std::vector<int> ranks) {
        const int atoms = m_graph.atomCount();
        SortByRank(ranks);
        int classes = CountClasses(ranks);
        while (classes < atoms) {
            FillKeys(ranks);
            const int refined = SplitClasses(ranks);
            if (refined == classes) {
                break;
            }
            classes = refined;
        }
        return ranks;
    }

    // Refines, then breaks ties until every atom has a rank of its own.
    std::vector<int> RefineToDistinct(std::vector<int> ranks) {
        ranks = Refine(std::move(ranks));
        while (CountClasses(ranks) < m_graph.atomCount()) {
            ranks = Refine(BreakTie(std::move(ranks)));
        }
        return ranks;
    }

    // Every ranking that breaking the ties in any way gives (each atom of each tied class taken
    // out first in turn), added to `found`; false, with `found` incomplete, past `limit`. The
    // rankings of two atom orders of one molecule are then the same up to the order.
    bool AllDistinct(std::vector<int> ranks, std::size_t limit,
                     std::vector<std::vector<int>>& found) {
        ranks = Refine(std::move(ranks));
        const int tied = LowestTiedClass(ranks);
        if (tied < 0) {
            found.push_back(std::move(ranks));
            return found.size() <= limit;
        }
        for (std::size_t atom = 0; atom < ranks.size(); ++atom) {
            if (ranks[atom] == tied &&
                !AllDistinct(BreakTieAt(ranks, static_cast<int>(atom)), limit, found)) {
                return false;
            }
        }
        return true;
    }

  private:
    using Key = std::int64_t;

    static int CountClasses(const std::vector<int>& ranks) {
        std::vector<bool> used(ranks.size(), false);
        int count = 0;
        for (const int rank : ranks) {
            count += used[rank] ? 0 : 1;
            used[rank] = true;
        }
        return count;
    }

    // The lowest class with more than one atom; -1 when every atom has a class of its own.
    static int LowestTiedClass(const std::vector<int>& ranks) {
        std::vector<int> members(ranks.size(), 0);
        for (const int rank : ranks) {
            ++members[rank];
        }
        for (std::size_t rank = 0; rank < members.size(); ++rank) {
            if (members[rank] > 1) {
                return static_cast<int>(rank);
            }
        }
        return -1;
    }

    // `first` keeps its class's rank; the others of the class move one up.
    static std::vector<int> BreakTieAt(std::vector<int> ranks, int first) {
        const int tied = ranks[first];
        for (std::size_t atom = 0; atom < ranks.size(); ++atom) {
            ranks[atom] += ranks[atom] == tied && static_cast<int>(atom) != first ? 1 : 0;
        }
        return ranks;
    }

    // The first atom of the lowest class with more than one atom keeps the class's rank; the
    // others of the class move one up.
    static std::vector<int> BreakTie(std::vector<int> ranks) {
        const int tied = LowestTiedClass(ranks);
        const auto first =
            static_cast<int>(std::find(ranks.begin(), ranks.end(), tied) - ranks.begin());
        return BreakTieAt(std::move(ranks), first);
    }

    // The atoms in ascending rank, by counting: ranks lie in 0 to n-1.
    void SortByRank(const std::vector<int>& ranks) {
        std::vector<int> next(ranks.size() + 1, 0);
        for (const int rank : ranks) {
            ++next[rank + 1];
        }
        std::partial_sum(next.begin(), next.end(), next.begin());
        m_order.resize(ranks.size());
        for (std::size_t atom = 0; atom < ranks.size(); ++atom) {
            m_order[next[ranks[atom]]++] = static_cast<int>(atom);
        }
    }

    std::span<const Key> KeyOf(int atom) const {
        return {m_keys.data() + m_keyStart[atom], m_keys.data() + m_keyStart[atom + 1]};
    }

    // The sorted neighbour keys of every atom that shares its class.
    void FillKeys(const std::vector<int>& ranks) {
        const auto shared = [&](std::size_t i) {
            const int rank = ranks[m_order[i]];
            return (i > 0 && ranks[m_order[i - 1]] == rank) ||
                   (i + 1 < m_order.size() && ranks[m_order[i + 1]] == rank);
        };
        for (std::size_t i = 0; i < m_order.size(); ++i) {
            if (!shared(i)) {
                continue;
            }
            const int atom = m_order[i];
            Key* key = m_keys.data() + m_keyStart[atom];
            for (const TableGraph::Edge& edge : m_graph.edges(atom)) {
                *key++ = static_cast<Key>(m_bondCodes[edge.bond]) * (Key{1} << 32) +
                         ranks[edge.neighbour];
            }
            std::sort(m_keys.data() + m_keyStart[atom], key);
        }
    }

    // Sorts each class by its members' keys and ranks them anew; the number of classes after.
    int SplitClasses(std::vector<int>& ranks) {
        const auto less = [&](int a, int b) {
            const auto ka = KeyOf(a);
            const auto kb = KeyOf(b);
            return std::lexicographical_compare(ka.begin(), ka.end(), kb.begin(), kb.end());
        };
        const auto same = [&](int a, int b) {
            const auto ka = KeyOf(a);
            const auto kb = KeyOf(b);
            return std::equal(ka.begin(), ka.end(), kb.begin(), kb.end());
        };
        int classes = 0;
        for (std::size_t begin = 0; begin < m_order.size();) {
            const int rank = ranks[m_order[begin]];
            std::size_t end = begin + 1;
            while (end < m_order.size() && ranks[m_order[end]] == rank) {
                ++end;
            }
            ++classes;
            if (end - begin > 1) {
                const auto first = m_order.begin() + static_cast<std::ptrdiff_t>(begin);
                const auto last = m_order.begin() + static_cast<std::ptrdiff_t>(end);
                std::sort(first, last, less);
                for (std::size_t i = begin + 1; i < end; ++i) {
                    if (same(m_order[i], m_order[i - 1])) {
                        ranks[m_order[i]] = ranks[m_order[i - 1]];
                    } else {
                        ranks[m_order[i]] = static_cast<int>(i);
                        ++classes;
                    }
                }
            }
            begin = end;
        }
        return classes;
    }

    const TableGraph& m_graph;
    std::vector<int> m_bondCodes;
    std::vector<int> m_keyStart;  // per atom: where its keys start in m_keys
    std::vector<Key> m_keys;      // per atom: its neighbours' keys, ascending
    std::vector<int> m_order;     // the atoms by ascending rank
};

using AtomInvariant = std::array<int, 8>;

// Ring stereo is written only when the rankings to try are at most this many.
constexpr std::size_t kMostAlternatives = 256;

std::vector<AtomInvariant> AtomInvariants(const MoleculeTable& table, const TableGraph& graph) {
    std::vector<char> hydrogen(table.atoms.size());
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        hydrogen[i] = table.atoms[i].symbol == "H" ? 1 : 0;
    }
    std::vector<AtomInvariant> invariants(table.atoms.size());
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        const TableAtom& atom = table.atoms[i];
        int heavy = 0;
        for (const TableGraph::Edge& edge : graph.edges(static_cast<int>(i))) {
            heavy += 1 - hydrogen[edge.neighbour];
        }
        invariants[i] = {AtomicNumber(atom.symbol),
                         heavy,
                         atom.massNumber,
                         atom.charge,
                         std::max(atom.hydrogens, 0),
                         atom.aromatic ? 1 : 0,
                         atom.atomClass,
                         0};
    }
    return invariants;
}

bool AllDifferent(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return std::adjacent_find(values.begin(), values.end()) == values.end();
}

// The classes of a chiral atom's neighbours in its reference order (-1 the hydrogen); empty when
// it states no chirality, carries more than one hydrogen or has not three or four neighbours.
std::vector<int> CentreNeighbourClasses(const MoleculeTable& table, const TableGraph& graph,
                                        const std::vector<int>& ranks, int atom) {
    const TableAtom& tableAtom = table.atoms[atom];
    if (tableAtom.chirality == Chirality::kNone || tableAtom.hydrogens > 1) {
        return {};
    }
    const std::vector<int> reference = ChiralityReferenceOrder(table, graph, atom);
    if (reference.size() < 3 || reference.size() > 4) {
        return {};
    }
    std::vector<int> classes;
    for (const int neighbour : reference) {
        classes.push_back(neighbour < 0 ? -1 : ranks[neighbour]);
    }
    return classes;
}

// The chirality of a stereocentre against its neighbours sorted by class (1 or 2), or 0 when
// the atom is none.
int ChiralityLabel(const MoleculeTable& table, const TableGraph& graph,
                   const std::vector<int>& ranks, int atom) {
    const std::vector<int> classes = CentreNeighbourClasses(table, graph, ranks, atom);
    if (classes.empty() || !AllDifferent(classes)) {
        return 0;
    }
    return ChiralityInOrder(table.atoms[atom].chirality, classes) == Chirality::kClockwise ? 2 : 1;
}

// Whether the atom's chirality can tell cis from trans in a ring: it states one, and its
// neighbours differ but for its two ring neighbours, which the graph alone does not tell apart
// (the 1 and 4 atoms of a 1,4-disubstituted cyclohexane).
bool IsRingStereoCandidate(const MoleculeTable& table, const TableGraph& graph,
                           const std::vector<int>& ranks, const std::vector<char>& onCycle,
                           int atom) {
    std::vector<int> classes = CentreNeighbourClasses(table, graph, ranks, atom);
    if (classes.empty()) {
        return false;
    }
    std::sort(classes.begin(), classes.end());
    int pairs = 0;
    int tied = -1;
    for (std::size_t i = 1; i < classes.size(); ++i) {
        if (classes[i] == classes[i - 1]) {
            ++pairs;
            tied = classes[i];
        }
    }
    if (pairs != 1 || tied < 0) {
        return false;
    }
    for (const TableGraph::Edge& edge : graph.edges(atom)) {
        if (ranks[edge.neighbour] == tied && !onCycle[edge.bond]) {
            return false;
        }
    }
    return true;
}

// The candidates of IsRingStereoCandidate that share a ring system (atoms joined by bonds on
// cycles) with another: only together do they state cis or trans.
std::vector<int> RingStereoAtoms(const MoleculeTable& table, const TableGraph& graph,
                                 const std::vector<int>& ranks) {
    const auto chiral =
        std::count_if(table.atoms.begin(), table.atoms.end(),
                      [](const TableAtom& a) { return a.chirality != Chirality::kNone; });
    if (chiral < 2) {
        return {};
    }
    const std::vector<char> onCycle = CycleBonds(graph, table.bonds.size());
    std::vector<int> candidates;
    for (int atom = 0; atom < graph.atomCount(); ++atom) {
        if (IsRingStereoCandidate(table, graph, ranks, onCycle, atom)) {
            candidates.push_back(atom);
        }
    }
    if (candidates.size() < 2) {
        return {};
    }
    std::vector<int> system(table.atoms.size(), -1);
    for (const int start : candidates) {
        if (system[start] >= 0) {
            continue;
        }
        std::vector<int> stack{start};
        system[start] = start;
        while (!stack.empty()) {
            const int atom = stack.back();
            stack.pop_back();
            for (const TableGraph::Edge& edge : graph.edges(atom)) {
                if (onCycle[edge.bond] && system[edge.neighbour] < 0) {
                    system[edge.neighbour] = start;
                    stack.push_back(edge.neighbour);
                }
            }
        }
    }
    std::vector<int> kept;
    for (const int atom : candidates) {
        const auto together = std::count_if(candidates.begin(), candidates.end(), [&](int other) {
            return system[other] == system[atom];
        });
        if (together > 1) {
            kept.push_back(atom);
        }
    }
    return kept;
}

// The neighbour of `atom` other than `across` that ranks highest, and whether the atom's other
// neighbours (at most one besides it) rank differently from it; -1 when there is none.
std::pair<int, bool> TopNeighbour(const TableGraph& graph, const std::vector<int>& ranks, int atom,
                                  int across) {
    int top = -1;
    int others = 0;
    bool distinct = true;
    for (const TableGraph::Edge& edge : graph.edges(atom)) {
        if (edge.neighbour == across) {
            continue;
        }
        ++others;
        if (top >= 0 && ranks[top] == ranks[edge.neighbour]) {
            distinct = false;
        }
        if (top < 0 || ranks[edge.neighbour] > ranks[top]) {
            top = edge.neighbour;
        }
    }
    return {top, distinct && others <= 2};
}

// The geometry of a double bond against the top-ranked neighbours of its atoms (1 cis, 2
// trans), or 0 when it tells nothing apart.
int GeometryLabel(const MoleculeTable& table, const TableGraph& graph,
                  const std::vector<int>& ranks, int index) {
    const TableBond& bond = table.bonds[index];
    if (bond.geometry == DoubleBondGeometry::kNone || bond.type != 2 || IsAromaticBond(bond)) {
        return 0;
    }
    if (HasOtherDoubleBond(table, graph, bond.atom1, index) ||
        HasOtherDoubleBond(table, graph, bond.atom2, index) ||
        InRingSmallerThan(graph, bond, index, kSmallestStereoRing)) {
        return 0;
    }
    const auto [top1, distinct1] = TopNeighbour(graph, ranks, bond.atom1, bond.atom2);
    const auto [top2, distinct2] = TopNeighbour(graph, ranks, bond.atom2, bond.atom1);
    if (top1 < 0 || top2 < 0 || !distinct1 || !distinct2) {
        return 0;
    }
    bool cis = bond.geometry == DoubleBondGeometry::kCis;
    cis = (top1 == bond.reference1) == (top2 == bond.reference2) ? cis : !cis;
    return cis ? 1 : 2;
}

}  // namespace

bool EndCanDiffer(const TableGraph& graph, const std::vector<int>& classes, int atom, int across) {
    std::vector<int> others;
    for (const TableGraph::Edge& edge : graph.edges(atom)) {
        if (edge.neighbour != across) {
            others.push_back(classes[edge.neighbour]);
        }
    }
    return others.size() == 1 || (others.size() == 2 && others[0] != others[1]);
}

CanonicalRanking RankAtoms(const MoleculeTable& table, const TableGraph& graph) {
    std::vector<int> bondCodes;
    for (const TableBond& bond : table.bonds) {
        bondCodes.push_back((IsAromaticBond(bond) ? 4 : bond.type) * 4);
    }
    std::vector<AtomInvariant> invariants = AtomInvariants(table, graph);
    const std::vector<int> graphRanks = Refiner(graph, bondCodes).Refine(RanksOfKeys(invariants));

    CanonicalRanking ranking;
    ranking.classes = graphRanks;
    ranking.stereoAtoms.assign(table.atoms.size(), false);
    ranking.stereoBonds.assign(table.bonds.size(), false);
    for (int atom = 0; atom < graph.atomCount(); ++atom) {
        const int label = ChiralityLabel(table, graph, graphRanks, atom);
        invariants[atom].back() = label;
        ranking.stereoAtoms[atom] = label != 0;
    }
    for (std::size_t b = 0; b < table.bonds.size(); ++b) {
        const int label = GeometryLabel(table, graph, graphRanks, static_cast<int>(b));
        bondCodes[b] += label;
        ranking.stereoBonds[b] = label != 0;
    }
    // Without stereo the invariants are those of the graph, which refine to its classes again.
    const bool stereo = std::find(ranking.stereoAtoms.begin(), ranking.stereoAtoms.end(), true) !=
                            ranking.stereoAtoms.end() ||
                        std::find(ranking.stereoBonds.begin(), ranking.stereoBonds.end(), true) !=
                            ranking.stereoBonds.end();
    std::vector<int> start = stereo ? RanksOfKeys(invariants) : graphRanks;
    Refiner refiner(graph, std::move(bondCodes));
    const std::vector<int> ringStereo = RingStereoAtoms(table, graph, graphRanks);
    if (!ringStereo.empty() &&
        refiner.AllDistinct(start, kMostAlternatives, ranking.alternatives)) {
        for (const int atom : ringStereo) {
            ranking.stereoAtoms[atom] = true;
        }
        ranking.ranks = ranking.alternatives.front();
        return ranking;
    }
    ranking.alternatives.clear();
    ranking.ranks = refiner.RefineToDistinct(std::move(start));
    return ranking;
}

}  // namespace molstruct::io
