#pragma once

#include <vector>

#include "molstruct/io/table_graph.h"
#include "molstruct/model/molecule_table.h"

namespace molstruct::io {

// The neighbours of an atom in the reference order of its chirality: the hydrogen (-1) first,
// when it states one, then the bonded atoms by ascending index.
std::vector<int> ChiralityReferenceOrder(const MoleculeTable& table, const TableGraph& graph,
                                         int atom);

// A chirality stated for the neighbours in one order, restated for them in `order` (the same
// neighbours in the sorted order of the first, -1 the hydrogen): an odd permutation inverts it.
Chirality ChiralityInOrder(Chirality chirality, const std::vector<int>& order);

}  // namespace molstruct::io
