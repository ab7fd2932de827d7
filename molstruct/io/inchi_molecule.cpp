/*
 * Leads from an InChI to a table, then to molfile text and a parsed molecule, each step passing on
 * the warnings and error of the one before. The way back takes the molecule's table and fills in
 * its hydrogens.
 */
#include "molstruct/io/inchi_molecule.h"

#include <utility>
#include <vector>

#include "molstruct/chemistry/implicit_hydrogens.h"
#include "molstruct/io/molecule_table_of.h"
#include "molstruct/io/text_encoding.h"

namespace molstruct::io {

InchiMolfile MolfileOfInchi(std::string_view text, std::string_view name, SmilesLayout layout) {
    InchiTable read = MoleculeTableOfInchi(text);
    InchiMolfile result;
    // Moved before the error is tested, so warnings survive a failure too.
    result.warnings = std::move(read.warnings);
    if (!read.error.empty()) {
        result.error = std::move(read.error);
        return result;
    }
    read.table.name = name;
    result.molfile = MolfileOfReadTable(read.table, layout);
    return result;
}

InchiMolecule MoleculeOfInchi(std::string_view text, std::string_view name, SmilesLayout layout) {
    InchiMolfile read = MolfileOfInchi(text, name, layout);
    InchiMolecule result;
    result.warnings = std::move(read.warnings);
    if (!read.ok()) {
        result.error = std::move(read.error);
        return result;
    }
    // Made only after the error check, which keeps the pointer null on failure.
    result.molecule = std::make_unique<CMolecule>();
    result.molecule->ParseLines(DecodeInputText(read.molfile));
    return result;
}

InchiResult InchiOf(CMolecule& molecule) {
    MoleculeTable table = MoleculeTableOf(molecule);
    const std::vector<int> hydrogens = ImplicitHydrogenCounts(molecule);
    // Counts are matched to atoms by index, so both must have the same order and length.
    for (std::size_t i = 0; i < table.atoms.size(); ++i) {
        table.atoms[i].hydrogens = hydrogens[i];
    }
    return InchiOf(table);
}

}  // namespace molstruct::io
