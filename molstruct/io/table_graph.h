#pragma once

#include <span>
#include <vector>

#include "molstruct/model/molecule_table.h"

namespace molstruct::io {

// The neighbours of each atom of a table, in one array: atom a's neighbours and the bonds to
// them are entries begin(a) to end(a).
class TableGraph {
  public:
    struct Edge {
        int neighbour;
        int bond;
    };

    // The table's bonds must name its atoms (see HasBondOutsideTable).
    explicit TableGraph(const MoleculeTable& table);

    int atomCount() const { return static_cast<int>(m_first.size()) - 1; }
    std::span<const Edge> edges(int atom) const {
        return {m_edges.data() + m_first[atom], m_edges.data() + m_first[atom + 1]};
    }
    std::span<Edge> edges(int atom) {
        return {m_edges.data() + m_first[atom], m_edges.data() + m_first[atom + 1]};
    }
    int degree(int atom) const { return m_first[atom + 1] - m_first[atom]; }

  private:
    std::vector<int> m_first;
    std::vector<Edge> m_edges;
};

// Whether a bond names an atom the table lacks (no graph can be made of such a table).
inline bool HasBondOutsideTable(const MoleculeTable& table) {
    const int size = static_cast<int>(table.atoms.size());
    for (const TableBond& bond : table.bonds) {
        if (bond.atom1 < 0 || bond.atom2 < 0 || bond.atom1 >= size || bond.atom2 >= size) {
            return true;
        }
    }
    return false;
}

// A bond of an aromatic ring, flagged by a reader or typed 4 by a molfile.
inline bool IsAromaticBond(const TableBond& bond) {
    return bond.aromatic || bond.type == 4;
}

// Per bond: whether it lies on a cycle, i.e. is no bridge of the graph (a bond to the atom itself
// and each of two bonds between one pair of atoms lie on one).
std::vector<char> CycleBonds(const TableGraph& graph, std::size_t bondCount);

// Whether the bond lies in a ring of fewer than `size` atoms.
bool InRingSmallerThan(const TableGraph& graph, const TableBond& bond, int index, int size);

// Double bonds in rings smaller than this have no cis and trans to tell apart.
inline constexpr int kSmallestStereoRing = 8;

// Whether an atom has a double bond besides the given one.
inline bool HasOtherDoubleBond(const MoleculeTable& table, const TableGraph& graph, int atom,
                               int bond) {
    for (const TableGraph::Edge& edge : graph.edges(atom)) {
        if (edge.bond != bond && table.bonds[edge.bond].type == 2) {
            return true;
        }
    }
    return false;
}

}  // namespace molstruct::io
