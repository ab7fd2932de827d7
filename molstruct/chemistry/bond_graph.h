#pragma once
// A molecule's bonds as a simple graph, for the ring and aromaticity perception: atoms 0 to
// n - 1, one edge per bonded pair of atoms. A bond of an atom to itself or to an atom outside the
// atom list makes no edge; of repeated bonds between the same two atoms the first in the bond
// list makes the edge and the others map to it. The graph keeps its storage between molecules.
#include <span>
#include <vector>

#include "molstruct/model/molecule.h"

namespace molstruct {

class BondGraph {
  public:
    struct Edge {
        int atom1 = 0;
        int atom2 = 0;
        int bond = 0;  // the position in the bond list of the bond that made the edge
    };
    struct Neighbour {
        int atom = 0;
        int edge = 0;
    };

    void Assign(CMolecule& molecule);

    int AtomCount() const { return m_atomCount; }
    int EdgeCount() const { return static_cast<int>(m_edges.size()); }
    const Edge& EdgeAt(int edge) const { return m_edges[static_cast<std::size_t>(edge)]; }
    std::span<const Neighbour> Neighbours(int atom) const {
        const auto at = static_cast<std::size_t>(atom);
        return {m_neighbours.data() + m_offsets[at], m_neighbours.data() + m_offsets[at + 1]};
    }
    int Degree(int atom) const { return static_cast<int>(Neighbours(atom).size()); }
    // The edge a bond maps to, or -1 for a bond that makes none.
    int EdgeOfBond(int bond) const { return m_edgeOfBond[static_cast<std::size_t>(bond)]; }
    // The number of connected components, isolated atoms included.
    int ComponentCount() const { return m_components; }

  private:
    void SortPairs();
    void BuildNeighbours();
    void CountComponents();

    int m_atomCount = 0;
    std::vector<Edge> m_edges;
    std::vector<int> m_offsets;
    std::vector<Neighbour> m_neighbours;
    std::vector<int> m_edgeOfBond;
    int m_components = 0;
    // While assigning: the valid bonds, the same sorted, bucket positions, union-find roots.
    std::vector<Edge> m_pairs;
    std::vector<Edge> m_sorted;
    std::vector<int> m_bucket;
    std::vector<int> m_root;
};

}  // namespace molstruct
