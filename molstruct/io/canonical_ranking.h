#pragma once

#include <vector>

#include "molstruct/io/table_graph.h"
#include "molstruct/model/molecule_table.h"

namespace molstruct::io {

// A canonical numbering of a table's atoms and the stereo that is worth writing.
struct CanonicalRanking {
    std::vector<int> ranks;         // per atom: 0 to n-1, all different
    std::vector<int> classes;       // per atom: its symmetry class by the graph alone
    std::vector<bool> stereoAtoms;  // per atom: its chirality tells apart two forms
    std::vector<bool> stereoBonds;  // per bond: its geometry tells apart two forms
    // With ring stereo (cis and trans of a 1,4-disubstituted ring), every ranking that the
    // ties allow, ranks among them: which one the text follows changes the '@' marks, so the
    // writer takes the least text of them all.
    std::vector<std::vector<int>> alternatives;
};

// Ranks the atoms so that every order of the atoms of one molecule gets the same numbering up
// to the molecule's symmetry. Atoms start in classes of their invariants (element, isotope,
// charge, hydrogens, heavy neighbours, aromaticity, atom class); each round splits the classes
// by the sorted classes and bond orders of the neighbours until no class splits, in the manner
// of Weininger's CANON. Chirality and double-bond geometry then join the invariants, expressed
// against the neighbours' classes, where those neighbours are all of different classes (a
// centre with two equal neighbours is no stereocentre, unless it is one of two or more such
// centres of one ring system, whose chiralities tell cis from trans); the refinement runs
// again, and ties left are broken one at a time by taking out the first atom of the lowest
// tied class (with ring stereo, each atom of it in turn, giving the alternatives).
CanonicalRanking RankAtoms(const MoleculeTable& table, const TableGraph& graph);

// Whether an atom of a double bond has one other neighbour (besides `across`), or two of
// different classes: only then can the bond's geometry tell two forms apart at that end.
bool EndCanDiffer(const TableGraph& graph, const std::vector<int>& classes, int atom, int across);

}  // namespace molstruct::io
