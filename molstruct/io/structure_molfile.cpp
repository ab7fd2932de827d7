/*
 * Turns the text of a structure line into a molfile, through the InChI reader when IsInchiText
 * accepts it and through the SMILES reader otherwise. ConvertStructureRecord does this in place
 * for a whole record, and StructureWarningLines splits the warnings it collected.
 */
#include "molstruct/io/structure_molfile.h"

#include <utility>

#include "molstruct/io/inchi_molecule.h"
#include "molstruct/io/smiles_lines.h"

namespace molstruct::io {

bool MolfileOfStructure(std::string_view text, std::string_view name, SmilesLayout layout,
                        std::string& molfile, std::string& problem) {
    molfile.clear();
    problem.clear();
    if (IsInchiText(text)) {
        InchiMolfile read = MolfileOfInchi(text, name, layout);
        if (!read.ok()) {
            problem = std::move(read.error);
            return false;
        }
        molfile = std::move(read.molfile);
        return true;
    }
    SmilesMolfile read = MolfileOfSmiles(text, name, layout);
    if (!read.ok()) {
        problem = std::move(read.error->message);
        return false;
    }
    molfile = std::move(read.molfile);
    return true;
}

void ConvertStructureRecord(SdRecord& record, SmilesLayout layout) {
    if (record.oversized) {
        return;
    }
    record.problem.clear();
    record.warnings.clear();
    // InChI is read here and not through MolfileOfStructure, which has no way to return the
    // warnings.
    if (IsInchiText(record.molfile)) {
        InchiMolfile read = MolfileOfInchi(record.molfile, record.name, layout);
        for (const std::string& warning : read.warnings) {
            record.warnings.append("InChI: ").append(warning).push_back('\n');
        }
        record.problem = std::move(read.error);
        record.molfile = std::move(read.molfile);
        return;
    }
    // The result needs a string of its own: MolfileOfStructure clears its output first, which
    // would wipe the text it is about to read.
    std::string molfile;
    MolfileOfStructure(record.molfile, record.name, layout, molfile, record.problem);
    record.molfile = std::move(molfile);
}

std::vector<std::string_view> StructureWarningLines(std::string_view warnings) {
    std::vector<std::string_view> lines;
    while (!warnings.empty()) {
        const std::size_t end = warnings.find('\n');
        lines.push_back(warnings.substr(0, end));
        // The last line may lack its newline, and a closing newline adds no empty line: "a\nb\n"
        // gives "a" and "b". The views point into the caller's text, which must outlive them.
        warnings.remove_prefix(end == std::string_view::npos ? warnings.size() : end + 1);
    }
    return lines;
}

}  // namespace molstruct::io
