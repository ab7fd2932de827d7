#include "molstruct/io/smiles_writer.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "molstruct/io/canonical_ranking.h"
#include "molstruct/io/chirality_order.h"
#include "molstruct/io/smiles_reader.h"
#include "molstruct/io/smiles_valence.h"
#include "molstruct/io/table_aromaticity.h"
#include "molstruct/io/table_graph.h"
#include "molstruct/model/element_symbols.h"

namespace molstruct::io {

namespace {

constexpr int kMaxRingNumber = 99;

bool IsOrganic(std::string_view symbol, bool aromatic) {
    static constexpr std::array<std::string_view, 10> kOrganic = {"B", "C", "N", "O",  "P",
                                                                  "S", "F", "I", "Cl", "Br"};
    const auto end = aromatic ? kOrganic.begin() + 6 : kOrganic.end();
    return std::find(kOrganic.begin(), end, symbol) != end;
}

bool HasAromaticSymbol(std::string_view symbol) {
    static constexpr std::array<std::string_view, 9> kAromatic = {"B", "C",  "N",  "O", "P",
                                                                  "S", "Se", "As", "Te"};
    return std::find(kAromatic.begin(), kAromatic.end(), symbol) != kAromatic.end();
}

// A ring bond at an atom: the bond and the atom at its other end.
struct RingEdge {
    int bond;
    int partner;
};

class SmilesBuilder {
  public:
    SmilesBuilder(const MoleculeTable& table, const TableGraph& graph,
                  const CanonicalRanking& ranking)
        : m_table(table),
          m_graph(graph),
          m_ranking(ranking),
          m_position(table.atoms.size(), -1),
          m_parent(table.atoms.size(), -1),
          m_parentBond(table.atoms.size(), -1),
          m_childStart(table.atoms.size() + 1, 0),
          m_ringEdges(table.atoms.size()),
          m_ringBond(table.bonds.size(), false),
          m_direction(table.bonds.size(), 0),
          m_doubleAt(table.atoms.size(), -1),
          m_ringNumber(table.bonds.size(), 0) {}

    std::string Build() {
        std::vector<int> byRank(m_table.atoms.size());
        std::iota(byRank.begin(), byRank.end(), 0);
        std::sort(byRank.begin(), byRank.end(),
                  [&](int a, int b) { return m_ranking.ranks[a] < m_ranking.ranks[b]; });
        for (int atom = 0; atom < m_graph.atomCount(); ++atom) {
            auto edges = m_graph.edges(atom);
            std::sort(edges.begin(), edges.end(), [&](const auto& a, const auto& b) {
                return m_ranking.ranks[a.neighbour] < m_ranking.ranks[b.neighbour];
            });
        }
        std::vector<int> roots;
        for (const int atom : byRank) {
            if (m_position[atom] < 0) {
                roots.push_back(atom);
                Traverse(atom);
            }
        }
        CollectChildren();
        OrderRingEdges();
        MarkDoubleBonds();
        m_text.reserve(m_table.atoms.size() * 2 + m_table.bonds.size());
        for (const int root : roots) {
            if (!m_text.empty()) {
                m_text += '.';
            }
            Emit(root);
        }
        return m_failed ? std::string() : std::move(m_text);
    }

    // Whether a reader might reject the text or fail to give its lower case a Kekule form:
    // '/' and '\' that could contradict each other, or a bracket atom that disagrees with the
    // table on taking a double bond.
    bool MayNotReadBack() const {
        return m_mayNotReadBack ||
               std::any_of(m_direction.begin(), m_direction.end(), [](char d) { return d != 0; });
    }

    // The double bonds whose geometry the ranking counts but no '/' and '\' of the text could
    // state (every bond that could carry a mark taken, or marked against it).
    const std::vector<int>& UnstatedGeometries() const { return m_unstated; }

  private:
    // The spanning tree by depth-first search in rank order; the bonds it does not take are the
    // ring bonds, opened at the earlier atom.
    void Traverse(int root) {
        std::vector<std::pair<int, int>> stack{{root, 0}};
        m_position[root] = m_next++;
        while (!stack.empty()) {
            auto& [atom, edgeIndex] = stack.back();
            const auto edges = m_graph.edges(atom);
            if (edgeIndex == static_cast<int>(edges.size())) {
                stack.pop_back();
                continue;
            }
            const TableGraph::Edge edge = edges[edgeIndex++];
            if (edge.bond == m_parentBond[atom]) {
                continue;
            }
            if (m_position[edge.neighbour] < 0) {
                m_position[edge.neighbour] = m_next++;
                m_parent[edge.neighbour] = atom;
                m_parentBond[edge.neighbour] = edge.bond;
                stack.emplace_back(edge.neighbour, 0);
            } else if (!m_ringBond[edge.bond]) {
                m_ringBond[edge.bond] = true;
                m_ringEdges[atom].push_back({edge.bond, edge.neighbour});
                m_ringEdges[edge.neighbour].push_back({edge.bond, atom});
            }
        }
    }

    // The children of each atom in the tree, in the order the search took them: the atoms its
    // edges (in rank order) lead to by their parent bonds.
    void CollectChildren() {
        m_childList.reserve(m_table.atoms.size());
        for (int atom = 0; atom < m_graph.atomCount(); ++atom) {
            for (const TableGraph::Edge& edge : m_graph.edges(atom)) {
                if (m_parentBond[edge.neighbour] == edge.bond && m_parent[edge.neighbour] == atom) {
                    m_childList.push_back(edge.neighbour);
                }
            }
            m_childStart[atom + 1] = static_cast<int>(m_childList.size());
        }
    }

    std::span<const int> Children(int atom) const {
        return {m_childList.data() + m_childStart[atom],
                m_childList.data() + m_childStart[atom + 1]};
    }

    // At each atom the ring bonds it closes come first, then those it opens, each by the
    // position of the other end.
    void OrderRingEdges() {
        for (std::size_t atom = 0; atom < m_ringEdges.size(); ++atom) {
            const int own = m_position[atom];
            std::sort(m_ringEdges[atom].begin(), m_ringEdges[atom].end(),
                      [&](const RingEdge& a, const RingEdge& b) {
                          const bool closesA = m_position[a.partner] < own;
                          const bool closesB = m_position[b.partner] < own;
                          if (closesA != closesB) {
                              return closesA;
                          }
                          return m_position[a.partner] < m_position[b.partner];
                      });
        }
    }

    int OtherEnd(int bond, int atom) const {
        const TableBond& b = m_table.bonds[bond];
        return b.atom1 == atom ? b.atom2 : b.atom1;
    }

    // A bond symbol is read from the atom written first to the other.
    int WrittenFrom(int bond) const {
        const TableBond& b = m_table.bonds[bond];
        return m_position[b.atom1] < m_position[b.atom2] ? b.atom1 : b.atom2;
    }

    // Whether the neighbour across a marked bond lies "up" seen from `atom`.
    bool NeighbourUp(int bond, int atom) const {
        return (WrittenFrom(bond) == atom) == (m_direction[bond] == '/');
    }

    void SetNeighbourUp(int bond, int atom, bool up) {
        m_direction[bond] = (WrittenFrom(bond) == atom) == up ? '/' : '\\';
    }

    // A '/' or '\' goes on a single bond or, next to an exocyclic double bond, an aromatic one.
    bool CanCarryMark(int bond) const {
        const TableBond& b = m_table.bonds[bond];
        return b.type == 1 || IsAromaticBond(b);
    }

    // The bonds at an atom of a double bond that may carry its mark, by the position of the
    // neighbour; the first of them that is marked already, or -1.
    std::vector<int> MarkCandidates(int atom, int across) const {
        std::vector<int> candidates;
        for (const TableGraph::Edge& edge : m_graph.edges(atom)) {
            if (edge.neighbour != across && CanCarryMark(edge.bond)) {
                candidates.push_back(edge.bond);
            }
        }
        std::sort(candidates.begin(), candidates.end(), [&](int a, int b) {
            return m_position[OtherEnd(a, atom)] < m_position[OtherEnd(b, atom)];
        });
        return candidates;
    }

    int MarkedBond(const std::vector<int>& candidates) const {
        for (const int bond : candidates) {
            if (m_direction[bond] != 0) {
                return bond;
            }
        }
        return -1;
    }

    // Whether marking `bond` so that its far end lies `up` seen from `atom` contradicts a mark
    // at the far end: there, two substituents of a double bond must lie on opposite sides.
    bool Contradicts(int bond, int atom, bool up) const {
        const int far = OtherEnd(bond, atom);
        const int farDouble = m_doubleAt[far];
        if (farDouble < 0) {
            return false;
        }
        const int across = OtherEnd(farDouble, far);
        // Seen from the far end, the near atom lies up exactly when the far end lies down.
        const bool nearUp = !up;
        for (const TableGraph::Edge& edge : m_graph.edges(far)) {
            if (edge.bond != bond && edge.neighbour != across && m_direction[edge.bond] != 0 &&
                NeighbourUp(edge.bond, far) == nearUp) {
                return true;
            }
        }
        return false;
    }

    // Marks the first candidate that contradicts nothing; false when none is left.
    bool MarkFirstFitting(const std::vector<int>& candidates, int atom, int reference,
                          bool referenceUp) {
        for (const int bond : candidates) {
            const bool up = OtherEnd(bond, atom) == reference ? referenceUp : !referenceUp;
            if (!Contradicts(bond, atom, up)) {
                SetNeighbourUp(bond, atom, up);
                return true;
            }
        }
        return false;
    }

    bool IsNeighbour(int atom, int other) const {
        for (const TableGraph::Edge& edge : m_graph.edges(atom)) {
            if (edge.neighbour == other) {
                return true;
            }
        }
        return false;
    }

    // '/' and '\' next to each double bond whose geometry is written, in the order of the text.
    void MarkDoubleBonds() {
        std::vector<int> stereoBonds;
        for (std::size_t b = 0; b < m_table.bonds.size(); ++b) {
            const TableBond& bond = m_table.bonds[b];
            if (m_ranking.stereoBonds[b] && bond.type == 2 && !IsAromaticBond(bond) &&
                IsNeighbour(bond.atom1, bond.reference1) &&
                IsNeighbour(bond.atom2, bond.reference2)) {
                stereoBonds.push_back(static_cast<int>(b));
            }
            if (bond.type == 2 && !IsAromaticBond(bond)) {
                m_doubleAt[bond.atom1] = static_cast<int>(b);
                m_doubleAt[bond.atom2] = static_cast<int>(b);
            }
        }
        const auto first = [&](int b) {
            return std::min(m_position[m_table.bonds[b].atom1], m_position[m_table.bonds[b].atom2]);
        };
        std::sort(stereoBonds.begin(), stereoBonds.end(),
                  [&](int a, int b) { return first(a) < first(b); });
        for (const int b : stereoBonds) {
            if (!MarkDoubleBond(m_table.bonds[b])) {
                m_unstated.push_back(b);
            }
        }
        FindGeometriesStatedByChance(stereoBonds);
    }

    // A double bond whose geometry the text leaves open gets one from a reader when marks
    // written for its neighbours lie at both its ends; where it could have one, the geometries
    // whose marks those are count as unstated, so that the text is written again without them.
    void FindGeometriesStatedByChance(const std::vector<int>& stereoBonds) {
        if (stereoBonds.empty() || m_ranking.classes.empty()) {
            return;  // no marks, or a text as drawn, which is not ranked and states what it has
        }
        std::vector<bool> written(m_table.bonds.size(), false);
        for (const int b : stereoBonds) {
            written[b] = true;
        }
        for (const int b : m_unstated) {
            written[b] = false;
        }
        for (std::size_t d = 0; d < m_table.bonds.size(); ++d) {
            const TableBond& bond = m_table.bonds[d];
            const int index = static_cast<int>(d);
            if (written[d] || bond.type != 2 || IsAromaticBond(bond) ||
                MarkedBond(MarkCandidates(bond.atom1, bond.atom2)) < 0 ||
                MarkedBond(MarkCandidates(bond.atom2, bond.atom1)) < 0 ||
                !EndCanDiffer(m_graph, m_ranking.classes, bond.atom1, bond.atom2) ||
                !EndCanDiffer(m_graph, m_ranking.classes, bond.atom2, bond.atom1) ||
                HasOtherDoubleBond(m_table, m_graph, bond.atom1, index) ||
                HasOtherDoubleBond(m_table, m_graph, bond.atom2, index) ||
                InRingSmallerThan(m_graph, bond, index, kSmallestStereoRing)) {
                continue;
            }
            for (const int end : {bond.atom1, bond.atom2}) {
                for (const int mark : MarkCandidates(end, OtherEnd(index, end))) {
                    const int far = OtherEnd(mark, end);
                    const int neighbourDouble = m_doubleAt[far];
                    if (m_direction[mark] != 0 && neighbourDouble >= 0 &&
                        written[neighbourDouble]) {
                        written[neighbourDouble] = false;
                        m_unstated.push_back(neighbourDouble);
                    }
                }
            }
        }
    }

    // Whether the marks at both ends state the bond's geometry against its reference atoms.
    bool MarksState(const TableBond& bond, int atom1, int reference1, int mark1, int atom2,
                    int reference2, int mark2) const {
        const bool up1 = NeighbourUp(mark1, atom1) == (OtherEnd(mark1, atom1) == reference1);
        const bool up2 = NeighbourUp(mark2, atom2) == (OtherEnd(mark2, atom2) == reference2);
        return (up1 == up2) == (bond.geometry == DoubleBondGeometry::kCis);
    }

    // Marks a bond at the end written first (or keeps the mark found there), then a bond at the
    // other end to match the geometry; false when the marks cannot state it.
    bool MarkDoubleBond(const TableBond& bond) {
        int atom1 = bond.atom1;
        int atom2 = bond.atom2;
        int reference1 = bond.reference1;
        int reference2 = bond.reference2;
        if (m_position[atom2] < m_position[atom1]) {
            std::swap(atom1, atom2);
            std::swap(reference1, reference2);
        }
        std::vector<int> candidates1 = MarkCandidates(atom1, atom2);
        std::vector<int> candidates2 = MarkCandidates(atom2, atom1);
        if (MarkedBond(candidates1) < 0 && MarkedBond(candidates2) >= 0) {
            std::swap(atom1, atom2);
            std::swap(reference1, reference2);
            std::swap(candidates1, candidates2);
        }
        if (MarkedBond(candidates2) >= 0) {
            // Both ends marked by their neighbours' double bonds: right or not, they stay.
            return MarkedBond(candidates1) >= 0 &&
                   MarksState(bond, atom1, reference1, MarkedBond(candidates1), atom2, reference2,
                              MarkedBond(candidates2));
        }
        int mark1 = MarkedBond(candidates1);
        const bool markedHere = mark1 < 0;
        if (mark1 < 0) {
            for (const int candidate : candidates1) {
                const bool written = WrittenFrom(candidate) == atom1;  // '/' when written so
                for (const bool up : {written, !written}) {
                    if (mark1 < 0 && !Contradicts(candidate, atom1, up)) {
                        SetNeighbourUp(candidate, atom1, up);
                        mark1 = candidate;
                    }
                }
            }
        }
        if (mark1 < 0) {
            return false;
        }
        const bool up1 = NeighbourUp(mark1, atom1);
        const bool reference1Up = OtherEnd(mark1, atom1) == reference1 ? up1 : !up1;
        const bool cis = bond.geometry == DoubleBondGeometry::kCis;
        if (!MarkFirstFitting(candidates2, atom2, reference2, cis ? reference1Up : !reference1Up)) {
            if (markedHere) {
                m_direction[mark1] = 0;  // one end marked alone would read as no geometry
            }
            return false;
        }
        return true;
    }

    std::string_view BondSymbol(int bond) const {
        const TableBond& b = m_table.bonds[bond];
        if (m_direction[bond] != 0) {
            return m_direction[bond] == '/' ? "/" : "\\";
        }
        const bool bothAromatic =
            m_table.atoms[b.atom1].aromatic && m_table.atoms[b.atom2].aromatic;
        if (IsAromaticBond(b)) {
            return bothAromatic ? "" : ":";
        }
        switch (b.type) {
            case 2:
                return "=";
            case 3:
                return "#";
            default:
                return bothAromatic ? "-" : "";
        }
    }

    // The neighbours of an atom in the order the text names them: the atom before it, its
    // hydrogen, the ring bonds, the branches and the chain.
    std::vector<int> WrittenOrder(int atom) const {
        std::vector<int> order;
        if (m_parent[atom] >= 0) {
            order.push_back(m_parent[atom]);
        }
        if (m_table.atoms[atom].hydrogens == 1) {
            order.push_back(-1);
        }
        for (const RingEdge& ring : m_ringEdges[atom]) {
            order.push_back(ring.partner);
        }
        const std::span<const int> children = Children(atom);
        order.insert(order.end(), children.begin(), children.end());
        return order;
    }

    // The bond orders at an atom: Kekule (aromatic bonds of a molfile counted once), aromatic
    // bonds counted once, and whether one of its aromatic bonds is double.
    struct BondSums {
        int kekule = 0;
        int aromatic = 0;
        bool aromaticDouble = false;
    };

    BondSums SumsAt(int atom) const {
        BondSums sums;
        for (const TableGraph::Edge& edge : m_graph.edges(atom)) {
            const TableBond& bond = m_table.bonds[edge.bond];
            const bool aromatic = IsAromaticBond(bond);
            sums.kekule += bond.type == 4 ? 1 : bond.type;
            sums.aromatic += aromatic ? 1 : bond.type;
            sums.aromaticDouble = sums.aromaticDouble || (aromatic && bond.type == 2);
        }
        return sums;
    }

    // The hydrogens a reader implies for the atom written without brackets, or -1 when it
    // cannot be written so.
    int ImpliedWithoutBrackets(int atom, const BondSums& sums) const {
        const TableAtom& a = m_table.atoms[atom];
        if (!IsOrganic(a.symbol, a.aromatic)) {
            return a.symbol == "*" ? 0 : -1;
        }
        const int number = AtomicNumber(a.symbol);
        if (a.aromatic && TakesDoubleBond(number, 0, sums.aromatic) != sums.aromaticDouble) {
            return -1;
        }
        return ImpliedHydrogens(number, sums.kekule);
    }

    void AppendSymbol(const TableAtom& a) {
        const std::size_t start = m_text.size();
        m_text += a.symbol;
        if (a.aromatic && HasAromaticSymbol(a.symbol)) {
            m_text[start] = static_cast<char>(m_text[start] - 'A' + 'a');
        }
    }

    void AppendNumber(int value) {
        std::array<char, 12> digits{};
        const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
        m_text.append(digits.data(), end);
    }

    // Writes the atom bare or in brackets. A bracket atom written lower case tells a reader by
    // its hydrogens and charge whether it takes a double bond in the Kekule form; where that
    // disagrees with the table, the text may not read back.
    void AppendAtom(int atom, Chirality chirality) {
        const TableAtom& a = m_table.atoms[atom];
        const BondSums sums = SumsAt(atom);
        const int implied = ImpliedWithoutBrackets(atom, sums);
        const int hydrogens = a.hydrogens >= 0 ? a.hydrogens : std::max(implied, 0);
        if (implied >= 0 && implied == hydrogens && a.charge == 0 && a.massNumber == 0 &&
            a.atomClass == 0 && chirality == Chirality::kNone) {
            AppendSymbol(a);
            return;
        }
        if (a.aromatic && TakesDoubleBond(AtomicNumber(a.symbol), a.charge,
                                          sums.aromatic + hydrogens) != sums.aromaticDouble) {
            m_mayNotReadBack = true;
        }
        m_text += '[';
        if (a.massNumber > 0) {
            AppendNumber(a.massNumber);
        }
        AppendSymbol(a);
        if (chirality != Chirality::kNone) {
            m_text += chirality == Chirality::kClockwise ? "@@" : "@";
        }
        if (hydrogens > 0) {
            m_text += 'H';
            if (hydrogens > 1) {
                AppendNumber(hydrogens);
            }
        }
        if (a.charge != 0) {
            m_text += a.charge > 0 ? '+' : '-';
            if (a.charge > 1 || a.charge < -1) {
                AppendNumber(a.charge > 0 ? a.charge : -a.charge);
            }
        }
        if (a.atomClass > 0) {
            m_text += ':';
            AppendNumber(a.atomClass);
        }
        m_text += ']';
    }

    Chirality WrittenChirality(int atom) const {
        const TableAtom& a = m_table.atoms[atom];
        if (!m_ranking.stereoAtoms[atom] || a.chirality == Chirality::kNone) {
            return Chirality::kNone;
        }
        std::vector<int> order = WrittenOrder(atom);
        if (order.size() < 3 || order.size() > 4) {
            return Chirality::kNone;
        }
        return ChiralityInOrder(a.chirality, order);
    }

    void AppendRingNumber(int number) {
        if (number >= 10) {
            m_text += '%';
        }
        AppendNumber(number);
    }

    int TakeRingNumber() {
        for (int number = 1; number <= kMaxRingNumber; ++number) {
            if (!m_ringNumberUsed[number]) {
                m_ringNumberUsed[number] = true;
                return number;
            }
        }
        m_failed = true;
        return 0;
    }

    void WriteAtom(int atom) {
        if (m_parentBond[atom] >= 0) {
            m_text += BondSymbol(m_parentBond[atom]);
        }
        AppendAtom(atom, WrittenChirality(atom));
        m_released.clear();
        for (const RingEdge& ring : m_ringEdges[atom]) {
            if (m_position[ring.partner] < m_position[atom]) {
                AppendRingNumber(m_ringNumber[ring.bond]);
                m_released.push_back(m_ringNumber[ring.bond]);
            } else {
                m_ringNumber[ring.bond] = TakeRingNumber();
                m_text += BondSymbol(ring.bond);
                AppendRingNumber(m_ringNumber[ring.bond]);
            }
        }
        for (const int number : m_released) {
            m_ringNumberUsed[number] = false;
        }
    }

    // Writes the tree from `root`: each atom, then its branches in parentheses and its chain.
    void Emit(int root) {
        constexpr int kOpen = -1;
        constexpr int kClose = -2;
        std::vector<int> tasks{root};
        while (!tasks.empty() && !m_failed) {
            const int task = tasks.back();
            tasks.pop_back();
            if (task == kOpen || task == kClose) {
                m_text += task == kOpen ? '(' : ')';
                continue;
            }
            WriteAtom(task);
            const std::span<const int> children = Children(task);
            for (std::size_t i = children.size(); i-- > 0;) {
                if (i + 1 == children.size()) {
                    tasks.push_back(children[i]);
                } else {
                    tasks.insert(tasks.end(), {kClose, children[i], kOpen});
                }
            }
        }
    }

    const MoleculeTable& m_table;
    TableGraph m_graph;
    const CanonicalRanking& m_ranking;
    std::vector<int> m_position;  // per atom: its place in the text
    std::vector<int> m_parent;
    std::vector<int> m_parentBond;
    std::vector<int> m_childStart;  // per atom: where its children start in m_childList
    std::vector<int> m_childList;
    std::vector<std::vector<RingEdge>> m_ringEdges;
    std::vector<bool> m_ringBond;
    std::vector<char> m_direction;  // per bond: '/' or '\' as written, or 0
    std::vector<int> m_doubleAt;    // per atom: a double bond at it, or -1
    std::vector<int> m_ringNumber;  // per ring bond: the number it is written with
    std::array<bool, kMaxRingNumber + 1> m_ringNumberUsed{};
    std::vector<int> m_released;  // the ring numbers an atom closes, free again after it
    std::string m_text;
    int m_next = 0;
    bool m_failed = false;
    bool m_mayNotReadBack = false;
    std::vector<int> m_unstated;
};

// A symbol a reader takes in brackets: "*", or an element of one upper-case letter and at most
// one lower-case one.
bool IsReadableSymbol(std::string_view symbol) {
    if (symbol == "*") {
        return true;
    }
    const bool shape = (symbol.size() == 1 || symbol.size() == 2) && symbol[0] >= 'A' &&
                       symbol[0] <= 'Z' &&
                       (symbol.size() == 1 || (symbol[1] >= 'a' && symbol[1] <= 'z'));
    return shape && AtomicNumber(symbol) > 0;
}

// Whether every atom's text stays within what a reader takes (symbol, charge, isotope, hydrogen
// count, atom class), lower case goes only to elements written so, and bonds are plain: orders 1
// to 3 only, none from an atom to itself, none twice between two atoms.
bool IsPlainForReading(const MoleculeTable& table, const TableGraph& graph) {
    if (table.atoms.size() >= static_cast<std::size_t>(kMaxSmilesAtoms)) {
        return false;
    }
    for (const TableAtom& atom : table.atoms) {
        if (!IsReadableSymbol(atom.symbol) || atom.charge < -9 || atom.charge > 9 ||
            atom.massNumber > 999 || atom.hydrogens > 9 || atom.atomClass > 9999999 ||
            (atom.aromatic && !HasAromaticSymbol(atom.symbol))) {
            return false;
        }
    }
    for (const TableBond& bond : table.bonds) {
        if (bond.type < 1 || bond.type > 3 || bond.atom1 == bond.atom2) {
            return false;
        }
    }
    std::vector<int> seenFrom(table.atoms.size(), -1);
    for (int atom = 0; atom < graph.atomCount(); ++atom) {
        for (const TableGraph::Edge& edge : graph.edges(atom)) {
            if (seenFrom[edge.neighbour] == atom) {
                return false;
            }
            seenFrom[edge.neighbour] = atom;
        }
    }
    return true;
}

bool HasAromaticAtom(const MoleculeTable& table) {
    return std::any_of(table.atoms.begin(), table.atoms.end(),
                       [](const TableAtom& atom) { return atom.aromatic; });
}

// The text of the ranking; with alternatives, the least of their texts. `mayNotReadBack` tells
// of the text returned.
// One text and what the writer found while making it.
struct WrittenText {
    std::string text;
    bool mayNotReadBack = false;
    std::vector<int> unstated;  // see SmilesBuilder::UnstatedGeometries
};

// The text of the ranking; with alternatives, the least of their texts.
WrittenText CanonicalText(const MoleculeTable& table, const TableGraph& graph,
                          CanonicalRanking& ranking) {
    std::vector<std::vector<int>> alternatives = std::move(ranking.alternatives);
    if (alternatives.empty()) {
        alternatives.push_back(std::move(ranking.ranks));
    }
    WrittenText least;
    bool first = true;
    for (std::vector<int>& ranks : alternatives) {
        ranking.ranks = std::move(ranks);
        SmilesBuilder builder(table, graph, ranking);
        std::string text = builder.Build();
        if (first || text < least.text) {
            least = {std::move(text), builder.MayNotReadBack(), builder.UnstatedGeometries()};
            first = false;
        }
    }
    return least;
}

// The canonical text of the table. A double-bond geometry that no marks of the text can state
// would read back as none, and the ranking it took part in would then differ: the text is
// written again without it, until every geometry left is stated.
WrittenText CanonicalTextStatingAll(const MoleculeTable& table, const TableGraph& graph) {
    CanonicalRanking ranking = RankAtoms(table, graph);
    WrittenText written = CanonicalText(table, graph, ranking);
    if (written.unstated.empty()) {
        return written;
    }
    MoleculeTable stated = table;
    while (!written.unstated.empty()) {
        for (const int bond : written.unstated) {
            stated.bonds[static_cast<std::size_t>(bond)].geometry = DoubleBondGeometry::kNone;
        }
        ranking = RankAtoms(stated, graph);
        written = CanonicalText(stated, graph, ranking);
    }
    return written;
}

std::string WriteCanonical(const MoleculeTable& table) {
    return CanonicalTextStatingAll(table, TableGraph(table)).text;
}

std::string WriteKekule(MoleculeTable table) {
    for (TableAtom& atom : table.atoms) {
        atom.aromatic = false;
    }
    for (TableBond& bond : table.bonds) {
        bond.aromatic = false;
    }
    return WriteCanonical(table);
}

}  // namespace

std::string CanonicalSmiles(const MoleculeTable& table) {
    if (HasBondOutsideTable(table)) {
        return {};
    }
    MoleculeTable perceived = table;
    PerceiveAromaticity(perceived);
    return CanonicalSmilesOfPerceived(perceived);
}

std::string CanonicalSmilesOfPerceived(const MoleculeTable& table) {
    if (HasBondOutsideTable(table)) {
        return {};
    }
    const TableGraph graph(table);
    WrittenText written = CanonicalTextStatingAll(table, graph);
    std::string text = std::move(written.text);
    const bool mayNotReadBack = written.mayNotReadBack;
    // Rings taken as aromatic whose lower case a reader cannot give a Kekule form again (a
    // ring atom whose double bond lies outside every aromatic ring) are written in the Kekule
    // form instead. Without aromatic atoms that form is the text itself; a plain table whose
    // atoms all agree with it on their double bonds reads back (its own Kekule form is one), so
    // only the others are read.
    if (text.empty() || !HasAromaticAtom(table) ||
        (!mayNotReadBack && IsPlainForReading(table, graph))) {
        return text;
    }
    SmilesReadResult again = ReadSmiles(text);
    if (!again.ok()) {
        return WriteKekule(table);
    }
    // An unusual aromatic system (boron, hypervalent atoms) may be perceived otherwise from the
    // Kekule form a reader gives the text than from the table's own: the text written from the
    // reader's form is then the one that reads to itself.
    PerceiveAromaticity(again.table);
    std::string reread = WriteCanonical(again.table);
    if (reread == text || reread.empty()) {
        return text;
    }
    return ReadSmiles(reread).ok() ? reread : WriteKekule(again.table);
}

std::string AsDrawnSmiles(const MoleculeTable& table) {
    if (HasBondOutsideTable(table)) {
        return {};
    }
    const TableGraph graph(table);
    CanonicalRanking ranking;
    ranking.ranks.resize(table.atoms.size());
    std::iota(ranking.ranks.begin(), ranking.ranks.end(), 0);
    ranking.stereoAtoms.assign(table.atoms.size(), true);
    ranking.stereoBonds.assign(table.bonds.size(), true);
    return SmilesBuilder(table, graph, ranking).Build();
}

}  // namespace molstruct::io
