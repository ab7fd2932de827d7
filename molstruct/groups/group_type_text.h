#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "molstruct/groups/group_graph.h"
#include "molstruct/platform/cstring.h"

namespace molstruct {

// Writes the type texts of the functional groups of one molecule: a canonical SMILES-like
// string of a group's atoms and its environment, with the bonds among the group's atoms and
// those from the group to its environment (bonds between two environment atoms are left out).
// Atoms are written by element, lower case when aromatic, in brackets outside B, C, N, O, P, S,
// F, Cl, Br, I (b, c, n, o, p, s when aromatic); hydrogens and charges are not written. Bonds:
// "=" double, "#" triple, "-" a single bond between two aromatic atoms, ":" an aromatic bond
// next to a non-aromatic atom, nothing otherwise.
//
// The atoms are ranked by degree and then label; the ranks are refined by the sorted (rank, bond)
// pairs of the neighbours until they split no further, and remaining ties are broken at the
// lowest tied rank and refined again, so that the text does not depend on the atom order. A
// graph of more than kMaxCanonicalAtoms atoms is ranked by degree and label only, ties in atom
// order. The text is written depth first from the lowest rank, neighbours in rank order, all
// branches but the last in parentheses, ring closures numbered from 1 with the lowest free number.
class GroupTypeWriter {
  public:
    static constexpr int kMaxCanonicalAtoms = 128;

    explicit GroupTypeWriter(const GroupGraph& graph);

    // Makes the writer ready for the graph's current molecule; after every change of the graph.
    void Reset();
    CString Write(const std::vector<int>& atoms, const std::vector<int>& environment);

    // The same in two steps. Describe takes in the group and its environment; Key then holds
    // everything the text depends on (labels, aromaticity, the bonds in the order met), so
    // that equal keys mean equal texts; WriteDescribed makes the text, valid until the next
    // call.
    void Describe(const std::vector<int>& atoms, const std::vector<int>& environment);
    std::span<const std::uint64_t> Key() const { return m_key; }
    std::wstring_view WriteDescribed();

  private:
    struct Label {
        wchar_t text[6] = {};
        int length = 0;
        // The text's characters packed first to last from the high bits: ordered as the texts.
        std::uint64_t key = 0;
        std::wstring_view View() const { return {text, static_cast<std::size_t>(length)}; }
    };
    struct Edge {
        int from;
        int to;
        BondKind kind;
    };
    struct Neighbor {
        int atom;
        int edge;
    };

    void buildLocalGraph(const std::vector<int>& atoms, const std::vector<int>& environment);
    void buildNeighbors();
    void rankAtoms();
    int refineRanks(int classes);
    void sortNeighborsByRank();
    void searchTree(int start);
    void writeTree(int start, std::wstring& text);
    int nextChild(int atom, int position) const;
    void writeClosures(int atom, std::wstring& text);
    void writeBond(int a, int b, BondKind kind, std::wstring& text) const;

    const GroupGraph& m_graph;
    std::vector<int> m_local;  // molecule atom -> local index, -1 outside the current group
    std::vector<int> m_atomOf;
    std::vector<Label> m_labels;
    std::vector<bool> m_aromatic;
    std::vector<Edge> m_edges;
    std::vector<int> m_offsets;
    std::vector<Neighbor> m_neighbors;
    std::vector<std::pair<int, int>> m_signature;
    std::vector<int> m_rank;
    std::vector<int> m_previousRank;
    std::vector<int> m_order;
    std::vector<int> m_parentEdge;  // kUnvisited, -1 for a root, else the edge to the parent
    std::vector<bool> m_edgeSeen;
    std::vector<bool> m_isClosure;
    std::vector<int> m_edgeDigit;
    std::vector<bool> m_digitInUse;
    struct Frame {
        int atom;
        int position;
        bool closeBranch;
    };
    std::vector<Frame> m_stack;
    std::wstring m_text;
    std::vector<std::uint64_t> m_key;
};

}  // namespace molstruct
