/*
 * Turns each table atom into a symbol view, mass number, charge and hydrogen count, and hands the
 * list to GetComposition.
 */
#include "molstruct/io/table_composition.h"

#include <algorithm>
#include <vector>

#include "molstruct/io/text_encoding.h"

namespace molstruct::io {

MolecularComposition CompositionOfReadTable(const MoleculeTable& table) {
    std::vector<CString> symbols;  // reserved in full: the views below stay valid
    symbols.reserve(table.atoms.size());
    std::vector<CompositionAtom> atoms;
    atoms.reserve(table.atoms.size());
    for (const TableAtom& atom : table.atoms) {
        symbols.push_back(DecodeInputText(atom.symbol));
        // A negative hydrogen count stands for none stated, so it is raised to 0 rather than
        // subtracting hydrogens.
        atoms.push_back(
            {symbols.back().View(), atom.massNumber, atom.charge, std::max(atom.hydrogens, 0)});
    }
    return GetComposition(atoms);
}

}  // namespace molstruct::io
